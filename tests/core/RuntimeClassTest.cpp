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
                         "51 _04ec3e0f 04ec3e0f",
                         "52 _051ea89e 051ea89e",
                         "53 _05424628 05424628",
                         "54 _07055abb 07055abb",
                         "55 _0980f57a 0980f57a",
                         "56 _09a5660d 09a5660d",
                         "57 _112a6eea 112a6eea",
                         "58 _11a63e0e 11a63e0e",
                         "59 _13f9d112 13f9d112",
                         "60 _14543c6e 14543c6e",
                         "61 _15424376 15424376",
                         "62 _15a6a848 15a6a848",
                         "63 _1896b589 1896b589",
                         "64 _1b9d1a20 1b9d1a20",
                         "65 _1d5a8c4f 1d5a8c4f",
                         "66 _1d9b1cdf 1d9b1cdf",
                         "67 _1f71a66d 1f71a66d",
                         "68 _20f12f61 20f12f61",
                         "69 _21286c23 21286c23",
                         "70 _22bbb491 22bbb491",
                         "71 _23bd80d2 23bd80d2",
                         "72 _2458b2ed 2458b2ed",
                         "73 _26c3c151 26c3c151",
                         "74 _273a4c69 273a4c69",
                         "75 _2cb8ba25 2cb8ba25",
                         "76 _2ee74566 2ee74566",
                         "77 _2f5985b7 2f5985b7",
                         "78 _2fd8b347 2fd8b347",
                         "79 _3067e0c2 3067e0c2",
                         "80 _318f584c 318f584c",
                         "81 _31f6e9d4 31f6e9d4",
                         "82 _329cb3d7 329cb3d7",
                         "83 _3339ea44 3339ea44",
                         "84 _33afdf5e 33afdf5e",
                         "85 _33bf9741 33bf9741",
                         "86 _35b6fc4d 35b6fc4d",
                         "87 _35f5d563 35f5d563",
                         "88 _376332fc 376332fc",
                         "89 _37cbb76c 37cbb76c",
                         "90 _38972a33 38972a33",
                         "91 _38bd10f6 38bd10f6",
                         "92 _3974be2c 3974be2c",
                         "93 _3ae125ea 3ae125ea",
                         "94 _3b0125e9 3b0125e9",
                         "95 _3ba8b34b 3ba8b34b",
                         "96 _3bc2a5af 3bc2a5af",
                         "97 _3e5a502b 3e5a502b",
                         "98 _3f7710ea 3f7710ea",
                         "99 _405bf20b 405bf20b",
                         "100 _407cc3af 407cc3af",
                         "101 _4090c158 4090c158",
                         "102 _4238b7c8 4238b7c8",
                         "103 _4271cfc1 4271cfc1",
                         "104 _42c327b8 42c327b8",
                         "105 _42d74159 42d74159",
                         "106 _4350ff6b 4350ff6b",
                         "107 _44e48566 44e48566",
                         "108 _457e3db3 457e3db3",
                         "109 _45cdafef 45cdafef",
                         "110 _474cd775 474cd775",
                         "111 _4815d1e7 4815d1e7",
                         "112 _48ac5f9c 48ac5f9c",
                         "113 _4a2f44f5 4a2f44f5",
                         "114 _4b7c70c4 4b7c70c4",
                         "115 _4b7c70c5 4b7c70c5",
                         "116 _4bc777ba 4bc777ba",
                         "117 _4be07d2e 4be07d2e",
                         "118 _4c3e5005 4c3e5005",
                         "119 _4c9831a1 4c9831a1",
                         "120 _4dd96b3d 4dd96b3d",
                         "121 _50f9bf2a 50f9bf2a",
                         "122 _52395b2c 52395b2c",
                         "123 _5341376f 5341376f",
                         "124 _53d5e695 53d5e695",
                         "125 _544eadc8 544eadc8",
                         "126 _569d4243 569d4243",
                         "127 _575337a3 575337a3",
                         "128 _582eae63 582eae63",
                         "129 _598ed98b 598ed98b",
                         "130 _5a10456a 5a10456a",
                         "131 _5a7f79ce 5a7f79ce",
                         "132 _5ae7d0b5 5ae7d0b5",
                         "133 _5b102b61 5b102b61",
                         "134 _5c04b094 5c04b094",
                         "135 _5c1e7a03 5c1e7a03",
                         "136 _5e7a2944 5e7a2944",
                         "137 _5e93d924 5e93d924",
                         "138 _5f0f2e91 5f0f2e91",
                         "139 _5f984def 5f984def",
                         "140 _5fbd79f8 5fbd79f8",
                         "141 _60e4ec1a 60e4ec1a",
                         "142 _61b2d910 61b2d910",
                         "143 _62011023 62011023",
                         "144 _62d4dd84 62d4dd84",
                         "145 _63523608 63523608",
                         "146 _63fecb2c 63fecb2c",
                         "147 _642326a9 642326a9",
                         "148 _64be7f11 64be7f11",
                         "149 _65206902 65206902",
                         "150 _65ba0c91 65ba0c91",
                         "151 _65df7b2e 65df7b2e",
                         "152 _6783628d 6783628d",
                         "153 _68290370 68290370",
                         "154 _682ff268 682ff268",
                         "155 _6ad8d70e 6ad8d70e",
                         "156 _6c1efe62 6c1efe62",
                         "157 _6e8c776e 6e8c776e",
                         "158 _6f21964b 6f21964b",
                         "159 _6fec9a0a 6fec9a0a",
                         "160 _73c90355 73c90355",
                         "161 _743d892c 743d892c",
                         "162 _75a5f715 75a5f715",
                         "163 _763fb6c2 763fb6c2",
                         "164 _77c388df 77c388df",
                         "165 _785aafc8 785aafc8",
                         "166 _7d826f8b 7d826f8b",
                         "167 _7eb79818 7eb79818",
                         "168 _7ecaa5e7 7ecaa5e7",
                         "169 _7ed7ebfb 7ed7ebfb",
                         "170 _7f7eb896 7f7eb896",
                         "171 _7fa8d14b 7fa8d14b",
                         "172 _814bb220 814bb220",
                         "173 _86ed9e96 86ed9e96",
                         "174 _86fb76b4 86fb76b4",
                         "175 _88351bba 88351bba",
                         "176 _888a903e 888a903e",
                         "177 _8a56cbf8 8a56cbf8",
                         "178 _8c390cd5 8c390cd5",
                         "179 _8c86908a 8c86908a",
                         "180 _8cc32c93 8cc32c93",
                         "181 _8cc7d848 8cc7d848",
                         "182 _8d1bd476 8d1bd476",
                         "183 _8d24c0b1 8d24c0b1",
                         "184 _91c96d9f 91c96d9f",
                         "185 _91f7945c 91f7945c",
                         "186 _9385bf85 9385bf85",
                         "187 _969e8655 969e8655",
                         "188 _982444f9 982444f9",
                         "189 _9963c6c3 9963c6c3",
                         "190 _9a3be150 9a3be150",
                         "191 _9ab88327 9ab88327",
                         "192 _9b6d5bf8 9b6d5bf8",
                         "193 _9d86cfb9 9d86cfb9",
                         "194 _9d9a2e27 9d9a2e27",
                         "195 _9e7bc049 9e7bc049",
                         "196 _9ec965fc 9ec965fc",
                         "197 _9edbca60 9edbca60",
                         "198 _9edbca61 9edbca61",
                         "199 _9f256b92 9f256b92",
                         "200 _9f523402 9f523402",
                         "201 _a0bbd901 a0bbd901",
                         "202 _a22314b5 a22314b5",
                         "203 _a22314b6 a22314b6",
                         "204 _a22314b7 a22314b7",
                         "205 _a2241e4f a2241e4f",
                         "206 _a392999a a392999a",
                         "207 _a471bbba a471bbba",
                         "208 _a4dd7bfe a4dd7bfe",
                         "209 _a4eda29c a4eda29c",
                         "210 _a52b31d2 a52b31d2",
                         "211 _a70e48ef a70e48ef",
                         "212 _a73a1748 a73a1748",
                         "213 _a79b334b a79b334b",
                         "214 _a94b4f68 a94b4f68",
                         "215 _ac33811f ac33811f",
                         "216 _ad511254 ad511254",
                         "217 _af23fe63 af23fe63",
                         "218 _b0a78c3b b0a78c3b",
                         "219 _b106b543 b106b543",
                         "220 _b46afb6a b46afb6a",
                         "221 _b72ce087 b72ce087",
                         "222 _b93a62c2 b93a62c2",
                         "223 _bac1b37f bac1b37f",
                         "224 _bbf0b36a bbf0b36a",
                         "225 _c1dcc988 c1dcc988",
                         "226 _c341b7fe c341b7fe",
                         "227 _c53cfb42 c53cfb42",
                         "228 _c634e482 c634e482",
                         "229 _c811fff1 c811fff1",
                         "230 _cc8afe68 cc8afe68",
                         "231 _ccf3f780 ccf3f780",
                         "232 _cd10a092 cd10a092",
                         "233 _cf09a2ea cf09a2ea",
                         "234 _d03353ce d03353ce",
                         "235 _d14f0981 d14f0981",
                         "236 _d24b958a d24b958a",
                         "237 _d2b266e8 d2b266e8",
                         "238 _d31e04dc d31e04dc",
                         "239 _d42abbba d42abbba",
                         "240 _d74dd709 d74dd709",
                         "241 _d9fb1599 d9fb1599",
                         "242 _da091a0e da091a0e",
                         "243 _da6bc6b2 da6bc6b2",
                         "244 _db9413dd db9413dd",
                         "245 _dc07da24 dc07da24",
                         "246 _dce3ec49 dce3ec49",
                         "247 _df901c24 df901c24",
                         "248 _dfe11f39 dfe11f39",
                         "249 _e06a1570 e06a1570",
                         "250 _e3fa9df4 e3fa9df4",
                         "251 _e46384f3 e46384f3",
                         "252 _e47869f0 e47869f0",
                         "253 _e49aaa46 e49aaa46",
                         "254 _e5e2cbc5 e5e2cbc5",
                         "255 _e634428c e634428c",
                         "256 _e69d9e88 e69d9e88",
                         "257 _e7105a9c e7105a9c",
                         "258 _e75cf653 e75cf653",
                         "259 _e75df90b e75df90b",
                         "260 _e75f9eea e75f9eea",
                         "261 _e76010ac e76010ac",
                         "262 _e76a6107 e76a6107",
                         "263 _e8b4bd12 e8b4bd12",
                         "264 _e905d01d e905d01d",
                         "265 _ea730785 ea730785",
                         "266 _eabb5ce6 eabb5ce6",
                         "267 _ec96861e ec96861e",
                         "268 _ed6f676e ed6f676e",
                         "269 _ef93995b ef93995b",
                         "270 _f09737da f09737da",
                         "271 _f32615ed f32615ed",
                         "272 _f43d3b8e f43d3b8e",
                         "273 _f7bf83d3 f7bf83d3",
                         "274 _f81137fd f81137fd",
                         "275 _f8477391 f8477391",
                         "276 _fa778d4f fa778d4f",
                         "277 _fe8a9025 fe8a9025",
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
