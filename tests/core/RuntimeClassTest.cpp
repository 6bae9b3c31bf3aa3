#include "core/KivBase.h"
#include "core/KivBasePointer.h"
#include "core/RuntimeClassManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// A game class, registered under its id like every class of the game.
class TestGameObject : public KivBase {
public:
    KIV_DECLARE_CLASS()
};
KIV_REGISTER_GAME_CLASS(TestGameObject, KivBase, 0x0000c0de)

std::string narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace

TEST(RuntimeClassTest, EngineIdsComeFromTheName)
{
    EXPECT_EQ(RuntimeClass::nameToClassID(u"RPC"), 0x00016765u);
    EXPECT_EQ(RuntimeClass::nameToClassID(u""), 0u);
    EXPECT_EQ(KivBase::classRecord.classID, RuntimeClass::nameToClassID(u"KivBase"));
    EXPECT_EQ(RuntimeClass::classIDToName(0x0000c0de), u"_0000c0de");
    EXPECT_EQ(TestGameObject::classRecord.name, u"_0000c0de");
    EXPECT_EQ(TestGameObject::classRecord.classID, 0x0000c0deu);
}

TEST(RuntimeClassTest, ParentsAndKindTests)
{
    EXPECT_EQ(BasicLink::classRecord.pBaseClass, nullptr);  // a root registers with itself as base
    EXPECT_EQ(KivBase::classRecord.pBaseClass, &BasicLink::classRecord);
    KivBasePointer pointer;
    EXPECT_TRUE(pointer.isKindOf(&KivBase::classRecord));
    EXPECT_TRUE(pointer.isKindOf(&BasicLink::classRecord));
    EXPECT_FALSE(pointer.isKindOf(&TestGameObject::classRecord));
}

TEST(RuntimeClassTest, CreatesByFactoryOrNot)
{
    std::unique_ptr<RuntimeObject> made(TestGameObject::classRecord.createObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getRuntimeClass(), &TestGameObject::classRecord);
    EXPECT_EQ(RuntimeClassManager::getInstance().findByName(u"Property")->createObject(), nullptr);
}

// The registry of the game program itself, from a program linked of exactly
// the game's libraries: index, name and id of every class. Indices name
// classes on the wire and in save games, so a class added to or dropped from
// the game must show up here, and two builds of the game must agree.
TEST(RuntimeClassManagerTest, GameProgramRegistersTheseClassesInNameOrder)
{
    FILE* program = ::popen(QZ7_GAME_CLASS_LIST, "r");
    ASSERT_NE(program, nullptr) << QZ7_GAME_CLASS_LIST;
    std::vector<std::string> lines;
    char line[256];
    while (std::fgets(line, sizeof line, program)) {
        std::string text = line;
        if (text.ends_with('\n'))
            text.pop_back();
        lines.push_back(text);
    }
    const int status = ::pclose(program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "two classes share a name; status " << status;
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "0 BasicLink 1d88b430",
                         "1 Camera a3626d09",
                         "2 Console 307201d3",
                         "3 Context 30726545",
                         "4 ContextBlender 7ebfa6c1",
                         "5 ContextManager b4734c80",
                         "6 ErrorManager 2a617545",
                         "7 FileManager 8bade65b",
                         "8 FontCache 71a2052b",
                         "9 FontCacheEntry da19e11d",
                         "10 FontGDI 1760950b",
                         "11 FontQuad 03798622",
                         "12 Kiv 00014d0a",
                         "13 KivAudio e2071bbc",
                         "14 KivBase 8aba9ee5",
                         "15 KivBasePointer 068a3ee6",
                         "16 KivGraphics 23f5c01b",
                         "17 KivInput e2943dba",
                         "18 KivNetwork 44c8caf4",
                         "19 Logger b95aee60",
                         "20 Property 27124125",
                         "21 PropertyBool fb0e6391",
                         "22 PropertyContainer 96027d88",
                         "23 PropertyDWORD 5cf15265",
                         "24 PropertyDouble fce30b20",
                         "25 PropertyFloat 5d21919b",
                         "26 PropertyInt c98c3030",
                         "27 PropertyPointer 342cd926",
                         "28 PropertyUColor 216b6859",
                         "29 PropertyUString 7488a8b1",
                         "30 Quad 002e694b",
                         "31 RPC 00016765",
                         "32 Renderable ca6316f4",
                         "33 ResourceManager a220f4c3",
                         "34 Skin 002f5895",
                         "35 Sound 061cd029",
                         "36 SoundChannel 014dcbe2",
                         "37 Texture 36721011",
                         "38 TimeKeeper c793726b",
                         "39 VertexBuffer 92258818",
                         "40 _00013333 00013333",
                         "41 _00971ee7 00971ee7",
                         "42 _00d64623 00d64623",
                         "43 _01ccd54f 01ccd54f",
                         "44 _0258fbbc 0258fbbc",
                         "45 _02613118 02613118",
                         "46 _02d9e084 02d9e084",
                         "47 _033c3ccd 033c3ccd",
                         "48 _03fb73bb 03fb73bb",
                         "49 _04a08968 04a08968",
                         "50 _04ad0335 04ad0335",
                         "51 _051ea89e 051ea89e",
                         "52 _05424628 05424628",
                         "53 _07055abb 07055abb",
                         "54 _0980f57a 0980f57a",
                         "55 _09a5660d 09a5660d",
                         "56 _112a6eea 112a6eea",
                         "57 _11a63e0e 11a63e0e",
                         "58 _13f9d112 13f9d112",
                         "59 _14543c6e 14543c6e",
                         "60 _15424376 15424376",
                         "61 _15a6a848 15a6a848",
                         "62 _1896b589 1896b589",
                         "63 _1b9d1a20 1b9d1a20",
                         "64 _1d5a8c4f 1d5a8c4f",
                         "65 _1d9b1cdf 1d9b1cdf",
                         "66 _1f71a66d 1f71a66d",
                         "67 _20f12f61 20f12f61",
                         "68 _21286c23 21286c23",
                         "69 _22bbb491 22bbb491",
                         "70 _23bd80d2 23bd80d2",
                         "71 _2458b2ed 2458b2ed",
                         "72 _26c3c151 26c3c151",
                         "73 _273a4c69 273a4c69",
                         "74 _2cb8ba25 2cb8ba25",
                         "75 _2ee74566 2ee74566",
                         "76 _2f5985b7 2f5985b7",
                         "77 _2fd8b347 2fd8b347",
                         "78 _3067e0c2 3067e0c2",
                         "79 _318f584c 318f584c",
                         "80 _31f6e9d4 31f6e9d4",
                         "81 _329cb3d7 329cb3d7",
                         "82 _3339ea44 3339ea44",
                         "83 _33afdf5e 33afdf5e",
                         "84 _33bf9741 33bf9741",
                         "85 _35b6fc4d 35b6fc4d",
                         "86 _35f5d563 35f5d563",
                         "87 _376332fc 376332fc",
                         "88 _37cbb76c 37cbb76c",
                         "89 _38972a33 38972a33",
                         "90 _38bd10f6 38bd10f6",
                         "91 _3974be2c 3974be2c",
                         "92 _3ae125ea 3ae125ea",
                         "93 _3b0125e9 3b0125e9",
                         "94 _3ba8b34b 3ba8b34b",
                         "95 _3bc2a5af 3bc2a5af",
                         "96 _3e5a502b 3e5a502b",
                         "97 _3f7710ea 3f7710ea",
                         "98 _405bf20b 405bf20b",
                         "99 _407cc3af 407cc3af",
                         "100 _4090c158 4090c158",
                         "101 _4238b7c8 4238b7c8",
                         "102 _4271cfc1 4271cfc1",
                         "103 _42c327b8 42c327b8",
                         "104 _42d74159 42d74159",
                         "105 _4350ff6b 4350ff6b",
                         "106 _44e48566 44e48566",
                         "107 _457e3db3 457e3db3",
                         "108 _45cdafef 45cdafef",
                         "109 _474cd775 474cd775",
                         "110 _4815d1e7 4815d1e7",
                         "111 _48ac5f9c 48ac5f9c",
                         "112 _4a2f44f5 4a2f44f5",
                         "113 _4b7c70c4 4b7c70c4",
                         "114 _4b7c70c5 4b7c70c5",
                         "115 _4bc777ba 4bc777ba",
                         "116 _4be07d2e 4be07d2e",
                         "117 _4c3e5005 4c3e5005",
                         "118 _4c9831a1 4c9831a1",
                         "119 _4dd96b3d 4dd96b3d",
                         "120 _50f9bf2a 50f9bf2a",
                         "121 _52395b2c 52395b2c",
                         "122 _5341376f 5341376f",
                         "123 _53d5e695 53d5e695",
                         "124 _544eadc8 544eadc8",
                         "125 _575337a3 575337a3",
                         "126 _582eae63 582eae63",
                         "127 _598ed98b 598ed98b",
                         "128 _5a10456a 5a10456a",
                         "129 _5a7f79ce 5a7f79ce",
                         "130 _5ae7d0b5 5ae7d0b5",
                         "131 _5b102b61 5b102b61",
                         "132 _5c04b094 5c04b094",
                         "133 _5c1e7a03 5c1e7a03",
                         "134 _5e7a2944 5e7a2944",
                         "135 _5e93d924 5e93d924",
                         "136 _5f0f2e91 5f0f2e91",
                         "137 _5f984def 5f984def",
                         "138 _5fbd79f8 5fbd79f8",
                         "139 _60e4ec1a 60e4ec1a",
                         "140 _61b2d910 61b2d910",
                         "141 _62011023 62011023",
                         "142 _62d4dd84 62d4dd84",
                         "143 _63523608 63523608",
                         "144 _63fecb2c 63fecb2c",
                         "145 _642326a9 642326a9",
                         "146 _64be7f11 64be7f11",
                         "147 _65206902 65206902",
                         "148 _65ba0c91 65ba0c91",
                         "149 _65df7b2e 65df7b2e",
                         "150 _6783628d 6783628d",
                         "151 _68290370 68290370",
                         "152 _682ff268 682ff268",
                         "153 _6ad8d70e 6ad8d70e",
                         "154 _6c1efe62 6c1efe62",
                         "155 _6e8c776e 6e8c776e",
                         "156 _6f21964b 6f21964b",
                         "157 _6fec9a0a 6fec9a0a",
                         "158 _73c90355 73c90355",
                         "159 _743d892c 743d892c",
                         "160 _75a5f715 75a5f715",
                         "161 _763fb6c2 763fb6c2",
                         "162 _77c388df 77c388df",
                         "163 _785aafc8 785aafc8",
                         "164 _7d826f8b 7d826f8b",
                         "165 _7eb79818 7eb79818",
                         "166 _7ecaa5e7 7ecaa5e7",
                         "167 _7ed7ebfb 7ed7ebfb",
                         "168 _7f7eb896 7f7eb896",
                         "169 _7fa8d14b 7fa8d14b",
                         "170 _814bb220 814bb220",
                         "171 _86fb76b4 86fb76b4",
                         "172 _88351bba 88351bba",
                         "173 _888a903e 888a903e",
                         "174 _8a56cbf8 8a56cbf8",
                         "175 _8c390cd5 8c390cd5",
                         "176 _8c86908a 8c86908a",
                         "177 _8cc32c93 8cc32c93",
                         "178 _8cc7d848 8cc7d848",
                         "179 _8d1bd476 8d1bd476",
                         "180 _8d24c0b1 8d24c0b1",
                         "181 _91c96d9f 91c96d9f",
                         "182 _91f7945c 91f7945c",
                         "183 _9385bf85 9385bf85",
                         "184 _969e8655 969e8655",
                         "185 _982444f9 982444f9",
                         "186 _9963c6c3 9963c6c3",
                         "187 _9a3be150 9a3be150",
                         "188 _9ab88327 9ab88327",
                         "189 _9b6d5bf8 9b6d5bf8",
                         "190 _9d86cfb9 9d86cfb9",
                         "191 _9d9a2e27 9d9a2e27",
                         "192 _9e7bc049 9e7bc049",
                         "193 _9ec965fc 9ec965fc",
                         "194 _9edbca60 9edbca60",
                         "195 _9edbca61 9edbca61",
                         "196 _9f256b92 9f256b92",
                         "197 _9f523402 9f523402",
                         "198 _a0bbd901 a0bbd901",
                         "199 _a22314b5 a22314b5",
                         "200 _a22314b6 a22314b6",
                         "201 _a22314b7 a22314b7",
                         "202 _a2241e4f a2241e4f",
                         "203 _a471bbba a471bbba",
                         "204 _a4dd7bfe a4dd7bfe",
                         "205 _a4eda29c a4eda29c",
                         "206 _a52b31d2 a52b31d2",
                         "207 _a70e48ef a70e48ef",
                         "208 _a73a1748 a73a1748",
                         "209 _a79b334b a79b334b",
                         "210 _a94b4f68 a94b4f68",
                         "211 _ac33811f ac33811f",
                         "212 _ad511254 ad511254",
                         "213 _af23fe63 af23fe63",
                         "214 _b0a78c3b b0a78c3b",
                         "215 _b106b543 b106b543",
                         "216 _b46afb6a b46afb6a",
                         "217 _b72ce087 b72ce087",
                         "218 _b93a62c2 b93a62c2",
                         "219 _bac1b37f bac1b37f",
                         "220 _bbf0b36a bbf0b36a",
                         "221 _c1dcc988 c1dcc988",
                         "222 _c341b7fe c341b7fe",
                         "223 _c53cfb42 c53cfb42",
                         "224 _c634e482 c634e482",
                         "225 _c811fff1 c811fff1",
                         "226 _cc8afe68 cc8afe68",
                         "227 _ccf3f780 ccf3f780",
                         "228 _cd10a092 cd10a092",
                         "229 _cf09a2ea cf09a2ea",
                         "230 _d03353ce d03353ce",
                         "231 _d14f0981 d14f0981",
                         "232 _d24b958a d24b958a",
                         "233 _d2b266e8 d2b266e8",
                         "234 _d31e04dc d31e04dc",
                         "235 _d42abbba d42abbba",
                         "236 _d74dd709 d74dd709",
                         "237 _d9fb1599 d9fb1599",
                         "238 _da091a0e da091a0e",
                         "239 _da6bc6b2 da6bc6b2",
                         "240 _db9413dd db9413dd",
                         "241 _dc07da24 dc07da24",
                         "242 _dce3ec49 dce3ec49",
                         "243 _df901c24 df901c24",
                         "244 _dfe11f39 dfe11f39",
                         "245 _e06a1570 e06a1570",
                         "246 _e3fa9df4 e3fa9df4",
                         "247 _e46384f3 e46384f3",
                         "248 _e49aaa46 e49aaa46",
                         "249 _e5e2cbc5 e5e2cbc5",
                         "250 _e634428c e634428c",
                         "251 _e69d9e88 e69d9e88",
                         "252 _e7105a9c e7105a9c",
                         "253 _e75cf653 e75cf653",
                         "254 _e75df90b e75df90b",
                         "255 _e75f9eea e75f9eea",
                         "256 _e76010ac e76010ac",
                         "257 _e76a6107 e76a6107",
                         "258 _e8b4bd12 e8b4bd12",
                         "259 _ea730785 ea730785",
                         "260 _eabb5ce6 eabb5ce6",
                         "261 _ec96861e ec96861e",
                         "262 _ed6f676e ed6f676e",
                         "263 _f09737da f09737da",
                         "264 _f32615ed f32615ed",
                         "265 _f43d3b8e f43d3b8e",
                         "266 _f7bf83d3 f7bf83d3",
                         "267 _f81137fd f81137fd",
                         "268 _f8477391 f8477391",
                         "269 _fa778d4f fa778d4f",
                         "270 _fe8a9025 fe8a9025",
                     }));
}

// The registry of whatever program it runs in (this one has test classes of
// its own): sorted by name, numbered in that order, found by index and name.
TEST(RuntimeClassManagerTest, RegistryOfTheProgramIsSortedByName)
{
    RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    registry.buildClassArray();
    ASSERT_FALSE(registry.bBadClasses);

    std::vector<std::string> names;
    for (const RuntimeClass* record : registry.classArray)
        names.push_back(narrow(record->name));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (size_t i = 0; i < registry.classArray.size(); ++i)
        EXPECT_EQ(registry.classArray[i]->index, int32_t(i));

    const auto kivBaseAt = int32_t(std::find(names.begin(), names.end(), "KivBase") - names.begin());
    EXPECT_EQ(KivBase::classRecord.index, kivBaseAt);
    EXPECT_EQ(KivBase::classRecord.classID, 0x8aba9ee5u);
    EXPECT_EQ(BasicLink::classRecord.classID, 0x1d88b430u);
    EXPECT_EQ(registry.findByIndex(kivBaseAt), &KivBase::classRecord);
    EXPECT_EQ(registry.findByIndex(-1), nullptr);
    EXPECT_EQ(registry.findByIndex(int32_t(registry.classArray.size())), nullptr);
    EXPECT_EQ(registry.findByName(u"_0000c0de"), &TestGameObject::classRecord);
    EXPECT_EQ(registry.findByName(u"Nothing"), nullptr);

    // Building again changes nothing.
    std::vector<RuntimeClass*> before = registry.classArray;
    registry.buildClassArray();
    EXPECT_EQ(registry.classArray, before);
}

TEST(RuntimeClassManagerTest, OrderDependsOnlyOnNamesAndDuplicatesAreFlagged)
{
    RuntimeClassManager registry;
    RuntimeClass zeta(1, u"Zeta", nullptr, nullptr, registry);
    RuntimeClass alpha(2, u"Alpha", nullptr, nullptr, registry);
    RuntimeClass game(3, u"_00000003", nullptr, nullptr, registry);
    RuntimeClass mid(4, u"Mid", nullptr, nullptr, registry);
    registry.buildClassArray();
    EXPECT_FALSE(registry.bBadClasses);
    ASSERT_EQ(registry.classArray.size(), 4u);
    EXPECT_EQ(registry.classArray[0], &alpha);
    EXPECT_EQ(registry.classArray[1], &mid);
    EXPECT_EQ(registry.classArray[2], &zeta);
    EXPECT_EQ(registry.classArray[3], &game);  // "_" sorts after the upper-case letters
    EXPECT_EQ(game.index, 3);

    RuntimeClassManager twice;
    RuntimeClass one(5, u"Same", nullptr, nullptr, twice);
    RuntimeClass other(6, u"Other", nullptr, nullptr, twice);
    RuntimeClass two(7, u"Same", nullptr, nullptr, twice);
    twice.buildClassArray();
    EXPECT_TRUE(twice.bBadClasses);
}
