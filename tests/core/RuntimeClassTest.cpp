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
                         "41 _00d64623 00d64623",
                         "42 _01c4d943 01c4d943",
                         "43 _01ccd54f 01ccd54f",
                         "44 _01f72d74 01f72d74",
                         "45 _02613118 02613118",
                         "46 _02d9e084 02d9e084",
                         "47 _033c3ccd 033c3ccd",
                         "48 _03fb73bb 03fb73bb",
                         "49 _04a08968 04a08968",
                         "50 _04ad0335 04ad0335",
                         "51 _04fb24f8 04fb24f8",
                         "52 _0503b7cf 0503b7cf",
                         "53 _051ea89e 051ea89e",
                         "54 _05424628 05424628",
                         "55 _07055abb 07055abb",
                         "56 _0980f57a 0980f57a",
                         "57 _09a5660d 09a5660d",
                         "58 _0c6c8ba0 0c6c8ba0",
                         "59 _0d7316eb 0d7316eb",
                         "60 _0de2337b 0de2337b",
                         "61 _0e1d5c86 0e1d5c86",
                         "62 _112a6eea 112a6eea",
                         "63 _11a63e0e 11a63e0e",
                         "64 _12259852 12259852",
                         "65 _13f9d112 13f9d112",
                         "66 _143fb71e 143fb71e",
                         "67 _14543c6e 14543c6e",
                         "68 _14c895f9 14c895f9",
                         "69 _1521da96 1521da96",
                         "70 _15424376 15424376",
                         "71 _15a6a848 15a6a848",
                         "72 _1896b589 1896b589",
                         "73 _1b622909 1b622909",
                         "74 _1b7601da 1b7601da",
                         "75 _1b9d1a20 1b9d1a20",
                         "76 _1d19be00 1d19be00",
                         "77 _1d5a8c4f 1d5a8c4f",
                         "78 _1d9b1cdf 1d9b1cdf",
                         "79 _1f71a66d 1f71a66d",
                         "80 _1f838ac1 1f838ac1",
                         "81 _20f12f61 20f12f61",
                         "82 _21286c23 21286c23",
                         "83 _22bbb491 22bbb491",
                         "84 _23bd80d2 23bd80d2",
                         "85 _2458b2ed 2458b2ed",
                         "86 _2565a8f2 2565a8f2",
                         "87 _2565a8f3 2565a8f3",
                         "88 _2565a8f4 2565a8f4",
                         "89 _2565a8f5 2565a8f5",
                         "90 _26c3c151 26c3c151",
                         "91 _273a4c69 273a4c69",
                         "92 _2cb8ba25 2cb8ba25",
                         "93 _2ee74566 2ee74566",
                         "94 _2f5985b7 2f5985b7",
                         "95 _2fd8b347 2fd8b347",
                         "96 _3067e0c2 3067e0c2",
                         "97 _318f584c 318f584c",
                         "98 _31f6e9d4 31f6e9d4",
                         "99 _329cb3d7 329cb3d7",
                         "100 _3339ea44 3339ea44",
                         "101 _33afdf5e 33afdf5e",
                         "102 _33bf9741 33bf9741",
                         "103 _35b6fc4d 35b6fc4d",
                         "104 _35f5d563 35f5d563",
                         "105 _361069f4 361069f4",
                         "106 _37cbb76c 37cbb76c",
                         "107 _37e48a23 37e48a23",
                         "108 _38972a33 38972a33",
                         "109 _38bd10f6 38bd10f6",
                         "110 _3974be2c 3974be2c",
                         "111 _3ae125ea 3ae125ea",
                         "112 _3aebe0c0 3aebe0c0",
                         "113 _3b0125e9 3b0125e9",
                         "114 _3ba8b34b 3ba8b34b",
                         "115 _3bc2a5af 3bc2a5af",
                         "116 _3e5a502b 3e5a502b",
                         "117 _3f7710ea 3f7710ea",
                         "118 _405bf20b 405bf20b",
                         "119 _40606197 40606197",
                         "120 _407cc3af 407cc3af",
                         "121 _4090c158 4090c158",
                         "122 _4238b7c8 4238b7c8",
                         "123 _4271cfc1 4271cfc1",
                         "124 _42c327b8 42c327b8",
                         "125 _42d74159 42d74159",
                         "126 _4350ff6b 4350ff6b",
                         "127 _43a33e29 43a33e29",
                         "128 _44ad6237 44ad6237",
                         "129 _44e48566 44e48566",
                         "130 _4537e09d 4537e09d",
                         "131 _457e3db3 457e3db3",
                         "132 _45c7fa50 45c7fa50",
                         "133 _45cdafef 45cdafef",
                         "134 _474cd775 474cd775",
                         "135 _4815d1e7 4815d1e7",
                         "136 _4a2f44f5 4a2f44f5",
                         "137 _4aec5929 4aec5929",
                         "138 _4b7c70c4 4b7c70c4",
                         "139 _4b7c70c5 4b7c70c5",
                         "140 _4bc777ba 4bc777ba",
                         "141 _4be07d2e 4be07d2e",
                         "142 _4c3e5005 4c3e5005",
                         "143 _4c9831a1 4c9831a1",
                         "144 _4dd96b3d 4dd96b3d",
                         "145 _50f9bf2a 50f9bf2a",
                         "146 _52395b2c 52395b2c",
                         "147 _535aba56 535aba56",
                         "148 _535aba57 535aba57",
                         "149 _535aba58 535aba58",
                         "150 _53d5e695 53d5e695",
                         "151 _544eadc8 544eadc8",
                         "152 _54a23ef6 54a23ef6",
                         "153 _575337a3 575337a3",
                         "154 _582eae63 582eae63",
                         "155 _598ed98b 598ed98b",
                         "156 _5a10456a 5a10456a",
                         "157 _5a7f79ce 5a7f79ce",
                         "158 _5ae7d0b5 5ae7d0b5",
                         "159 _5b102b61 5b102b61",
                         "160 _5b7eaaea 5b7eaaea",
                         "161 _5c04b094 5c04b094",
                         "162 _5c1e7a03 5c1e7a03",
                         "163 _5e7a2944 5e7a2944",
                         "164 _5e93d924 5e93d924",
                         "165 _5f0f2e91 5f0f2e91",
                         "166 _5f984def 5f984def",
                         "167 _5fbd79f8 5fbd79f8",
                         "168 _6020cc99 6020cc99",
                         "169 _6020cc9a 6020cc9a",
                         "170 _6020cc9b 6020cc9b",
                         "171 _60e4ec1a 60e4ec1a",
                         "172 _61b2d910 61b2d910",
                         "173 _62011023 62011023",
                         "174 _625fe05c 625fe05c",
                         "175 _62d4dd84 62d4dd84",
                         "176 _63523608 63523608",
                         "177 _63612db3 63612db3",
                         "178 _63fecb2c 63fecb2c",
                         "179 _642326a9 642326a9",
                         "180 _64be7f11 64be7f11",
                         "181 _64eed34d 64eed34d",
                         "182 _65206902 65206902",
                         "183 _65ba0c91 65ba0c91",
                         "184 _65df7b2e 65df7b2e",
                         "185 _6783628d 6783628d",
                         "186 _682ff268 682ff268",
                         "187 _6ad8d70e 6ad8d70e",
                         "188 _6c1efe62 6c1efe62",
                         "189 _6e8c776e 6e8c776e",
                         "190 _6f21964b 6f21964b",
                         "191 _6f84df68 6f84df68",
                         "192 _6fec9a0a 6fec9a0a",
                         "193 _73c90355 73c90355",
                         "194 _743d892c 743d892c",
                         "195 _75a5f715 75a5f715",
                         "196 _763fb6c2 763fb6c2",
                         "197 _77c388df 77c388df",
                         "198 _785aafc8 785aafc8",
                         "199 _7b08517a 7b08517a",
                         "200 _7d826f8b 7d826f8b",
                         "201 _7eb79818 7eb79818",
                         "202 _7ecaa5e7 7ecaa5e7",
                         "203 _7ed7ebfb 7ed7ebfb",
                         "204 _7f7eb896 7f7eb896",
                         "205 _7fa8d14b 7fa8d14b",
                         "206 _803347e2 803347e2",
                         "207 _814bb220 814bb220",
                         "208 _850314a1 850314a1",
                         "209 _8648d3d5 8648d3d5",
                         "210 _86fb76b4 86fb76b4",
                         "211 _88351bba 88351bba",
                         "212 _888a903e 888a903e",
                         "213 _8a56cbf8 8a56cbf8",
                         "214 _8a6e26dc 8a6e26dc",
                         "215 _8c390cd5 8c390cd5",
                         "216 _8cc32c93 8cc32c93",
                         "217 _8cc7d848 8cc7d848",
                         "218 _8d1bd476 8d1bd476",
                         "219 _8d247bcd 8d247bcd",
                         "220 _8d24c0b1 8d24c0b1",
                         "221 _8e298985 8e298985",
                         "222 _91c96d9f 91c96d9f",
                         "223 _91f7945c 91f7945c",
                         "224 _9385bcf7 9385bcf7",
                         "225 _9385bf85 9385bf85",
                         "226 _969e8655 969e8655",
                         "227 _982444f9 982444f9",
                         "228 _9963c6c3 9963c6c3",
                         "229 _99ba4da9 99ba4da9",
                         "230 _9a3be150 9a3be150",
                         "231 _9ab88327 9ab88327",
                         "232 _9b0a1433 9b0a1433",
                         "233 _9b622c4c 9b622c4c",
                         "234 _9b6d5bf8 9b6d5bf8",
                         "235 _9b95ff72 9b95ff72",
                         "236 _9d86cfb9 9d86cfb9",
                         "237 _9d9a2e27 9d9a2e27",
                         "238 _9ea16754 9ea16754",
                         "239 _9ec965fc 9ec965fc",
                         "240 _9edbca60 9edbca60",
                         "241 _9edbca61 9edbca61",
                         "242 _9f256b92 9f256b92",
                         "243 _9f523402 9f523402",
                         "244 _a08ba2ab a08ba2ab",
                         "245 _a0bbd901 a0bbd901",
                         "246 _a0bc157c a0bc157c",
                         "247 _a22314b5 a22314b5",
                         "248 _a22314b6 a22314b6",
                         "249 _a22314b7 a22314b7",
                         "250 _a2241e4f a2241e4f",
                         "251 _a22eec51 a22eec51",
                         "252 _a22eec52 a22eec52",
                         "253 _a22eec53 a22eec53",
                         "254 _a22eec55 a22eec55",
                         "255 _a359fc93 a359fc93",
                         "256 _a471bbba a471bbba",
                         "257 _a4dd7bfe a4dd7bfe",
                         "258 _a4eda29c a4eda29c",
                         "259 _a52b31d2 a52b31d2",
                         "260 _a70e48ef a70e48ef",
                         "261 _a71ad4fb a71ad4fb",
                         "262 _a73a1748 a73a1748",
                         "263 _a79b334b a79b334b",
                         "264 _a8e75d78 a8e75d78",
                         "265 _a94b4f68 a94b4f68",
                         "266 _aa8cdaf5 aa8cdaf5",
                         "267 _ac33811f ac33811f",
                         "268 _ac818379 ac818379",
                         "269 _ad511254 ad511254",
                         "270 _af23fe63 af23fe63",
                         "271 _b106b543 b106b543",
                         "272 _b46afb6a b46afb6a",
                         "273 _b5123f4a b5123f4a",
                         "274 _b59a8136 b59a8136",
                         "275 _b72ce087 b72ce087",
                         "276 _b93a62c2 b93a62c2",
                         "277 _babbe747 babbe747",
                         "278 _bac1b37f bac1b37f",
                         "279 _bbf0b36a bbf0b36a",
                         "280 _bd91cb5f bd91cb5f",
                         "281 _c193f8f3 c193f8f3",
                         "282 _c1dcc988 c1dcc988",
                         "283 _c341b7fe c341b7fe",
                         "284 _c3a2b3e9 c3a2b3e9",
                         "285 _c53cfb42 c53cfb42",
                         "286 _c634e482 c634e482",
                         "287 _c757c1a8 c757c1a8",
                         "288 _c811fff1 c811fff1",
                         "289 _c8e249ec c8e249ec",
                         "290 _cc8afe68 cc8afe68",
                         "291 _ccf3f780 ccf3f780",
                         "292 _cd10a092 cd10a092",
                         "293 _cf09a2ea cf09a2ea",
                         "294 _d03353ce d03353ce",
                         "295 _d14f0981 d14f0981",
                         "296 _d1572c88 d1572c88",
                         "297 _d24b958a d24b958a",
                         "298 _d2b266e8 d2b266e8",
                         "299 _d31bddc2 d31bddc2",
                         "300 _d31e04dc d31e04dc",
                         "301 _d42abbba d42abbba",
                         "302 _d74dd709 d74dd709",
                         "303 _d9e1a0f5 d9e1a0f5",
                         "304 _d9fb1599 d9fb1599",
                         "305 _da091a0e da091a0e",
                         "306 _da6bc6b2 da6bc6b2",
                         "307 _db9413dd db9413dd",
                         "308 _dbbfa128 dbbfa128",
                         "309 _dc07da24 dc07da24",
                         "310 _dc804351 dc804351",
                         "311 _dce3ec49 dce3ec49",
                         "312 _df901c24 df901c24",
                         "313 _dfbf6172 dfbf6172",
                         "314 _dfe11f39 dfe11f39",
                         "315 _e06a1570 e06a1570",
                         "316 _e3fa9df4 e3fa9df4",
                         "317 _e427e1bf e427e1bf",
                         "318 _e46384f3 e46384f3",
                         "319 _e5e2cbc5 e5e2cbc5",
                         "320 _e634428c e634428c",
                         "321 _e69d9e88 e69d9e88",
                         "322 _e7105a9c e7105a9c",
                         "323 _e75cf653 e75cf653",
                         "324 _e75df90b e75df90b",
                         "325 _e75f9eea e75f9eea",
                         "326 _e76010ac e76010ac",
                         "327 _e76a6107 e76a6107",
                         "328 _e82e6f79 e82e6f79",
                         "329 _e8b4bd12 e8b4bd12",
                         "330 _e91fb1f8 e91fb1f8",
                         "331 _e9522526 e9522526",
                         "332 _ea730785 ea730785",
                         "333 _eabb5ce6 eabb5ce6",
                         "334 _ebaed0ee ebaed0ee",
                         "335 _ec96861e ec96861e",
                         "336 _ecd5844f ecd5844f",
                         "337 _ed5545d0 ed5545d0",
                         "338 _ed6f676e ed6f676e",
                         "339 _f04111af f04111af",
                         "340 _f09737da f09737da",
                         "341 _f1507389 f1507389",
                         "342 _f156189c f156189c",
                         "343 _f1efd939 f1efd939",
                         "344 _f32615ed f32615ed",
                         "345 _f43d3b8e f43d3b8e",
                         "346 _f7bf83d3 f7bf83d3",
                         "347 _f8477391 f8477391",
                         "348 _fa778d4f fa778d4f",
                         "349 _fe8a9025 fe8a9025",
                         "350 _ff6c9f1e ff6c9f1e",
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
