/*
 * Checks the runtime class system. Each class has a record holding a numeric id, a name, a base
 * record, an index and a way to create instances, which may give nothing. Engine classes take
 * their id from their name through nameToClassID. Game classes are registered by id and named
 * after it. A RuntimeClassManager collects the records, and buildClassArray sorts them by name and
 * numbers them; index and classArray are read only after it has run. One test runs a separate
 * listing program and compares its whole registry line by line. The others inspect this process's
 * registry or small registries of hand-made records.
 */
#include "core/KivBase.h"
#include "core/KivBasePointer.h"
#include "core/RuntimeClassManager.h"
#include "core/Utf8.h"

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
    // The macro gives the class the classRecord that the tests read. As the factory test checks,
    // an object created from that record reports it through getRuntimeClass.
    KIV_DECLARE_CLASS()
};
// Registers the class with base KivBase and the fixed id 0x0000c0de, giving no name. Being in an
// anonymous namespace, it exists only in this test program. That is why findByName finds it here
// but the game listing does not contain it.
KIV_REGISTER_GAME_CLASS(TestGameObject, KivBase, 0x0000c0de)

}  // namespace

TEST(RuntimeClassTest, EngineIdsComeFromTheName)
{
    // Pins the id of "RPC" to the same number that the game listing shows for RPC. Any change to
    // how names become ids would change every engine id at once and fail both tests.
    EXPECT_EQ(RuntimeClass::nameToClassID(u"RPC"), 0x00016765u);
    EXPECT_EQ(RuntimeClass::nameToClassID(u""), 0u);
    // The registered id of KivBase is exactly nameToClassID of its name, so engine records do use
    // this function.
    EXPECT_EQ(KivBase::classRecord.classID, RuntimeClass::nameToClassID(u"KivBase"));
    // A game id becomes an underscore followed by eight lower-case, zero-padded hex digits.
    EXPECT_EQ(RuntimeClass::classIDToName(0x0000c0de), u"_0000c0de");
    EXPECT_EQ(TestGameObject::classRecord.name, u"_0000c0de");
    // The id given to the registration macro is kept exactly, not derived from the generated name.
    EXPECT_EQ(TestGameObject::classRecord.classID, 0x0000c0deu);
}

TEST(RuntimeClassTest, ParentsAndKindTests)
{
    // The base chain ends at BasicLink, whose record has no base.
    EXPECT_EQ(BasicLink::classRecord.pBaseClass, nullptr);  // a root registers with itself as base
    EXPECT_EQ(KivBase::classRecord.pBaseClass, &BasicLink::classRecord);
    KivBasePointer pointer;
    // isKindOf holds for the object's ancestors as well as its direct base: KivBasePointer counts
    // as both KivBase and BasicLink.
    EXPECT_TRUE(pointer.isKindOf(&KivBase::classRecord));
    EXPECT_TRUE(pointer.isKindOf(&BasicLink::classRecord));
    // A sibling class that also derives from KivBase is not accepted, so isKindOf does not merely
    // test for a shared ancestor.
    EXPECT_FALSE(pointer.isKindOf(&TestGameObject::classRecord));
}

TEST(RuntimeClassTest, CreatesByFactoryOrNot)
{
    // createObject returns a new object that the caller owns. unique_ptr deletes it through the
    // RuntimeObject pointer.
    std::unique_ptr<RuntimeObject> made(TestGameObject::classRecord.createObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getRuntimeClass(), &TestGameObject::classRecord);
    // The Property record exists in the registry but creates nothing, so createObject returns null
    // for it.
    EXPECT_EQ(RuntimeClassManager::getInstance().findByName(u"Property")->createObject(), nullptr);
}

// The registry of the game program itself, from a program linked of exactly
// the game's libraries: index, name and id of every class. Indices name
// classes on the wire and in save games, so a class added to or dropped from
// the game must show up here, and two builds of the game must agree.
TEST(RuntimeClassManagerTest, GameProgramRegistersTheseClassesInNameOrder)
{
    // Runs the command in QZ7_GAME_CLASS_LIST through the shell and reads its standard output as
    // text. The failure message prints the command so that a wrong path is visible.
    FILE* program = ::popen(QZ7_GAME_CLASS_LIST, "r");
    ASSERT_NE(program, nullptr) << QZ7_GAME_CLASS_LIST;
    std::vector<std::string> lines;
    char line[256];
    // fgets reads at most 255 characters per call, so a longer line would arrive in pieces and
    // count as several entries. Every expected line is far shorter.
    while (std::fgets(line, sizeof line, program)) {
        std::string text = line;
        // Only the trailing newline is removed. A last line without a newline is kept as it is.
        if (text.ends_with('\n'))
            text.pop_back();
        lines.push_back(text);
    }
    // pclose waits for the child and returns its wait status. A child killed by a signal fails
    // WIFEXITED, and any nonzero exit code fails the second check.
    const int status = ::pclose(program);
    // The listing program must exit with 0. The message ties a nonzero code to a duplicated class
    // name, the same condition that sets bBadClasses in this process.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "two classes share a name; status " << status;
    // Each line is "index name id", with the id as eight lower-case hex digits. Names are in byte
    // order: capitalised engine names first, then the underscore game names, which therefore fall
    // in the order of their hex ids, digits before a to f. Indices run from 0 with no gaps. Adding
    // or removing any class shifts every later index and changes the numbering used on the wire
    // and in save games, so this list must be updated on purpose.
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
                         "43 _01c4d943 01c4d943",
                         "44 _01ccd54f 01ccd54f",
                         "45 _01f72d74 01f72d74",
                         "46 _0258fbbc 0258fbbc",
                         "47 _02613118 02613118",
                         "48 _02d9e084 02d9e084",
                         "49 _033c3ccd 033c3ccd",
                         "50 _03fb73bb 03fb73bb",
                         "51 _04a08968 04a08968",
                         "52 _04ad0335 04ad0335",
                         "53 _04ec3e0f 04ec3e0f",
                         "54 _04fb24f8 04fb24f8",
                         "55 _0503b7cf 0503b7cf",
                         "56 _051ea89e 051ea89e",
                         "57 _05424628 05424628",
                         "58 _07055abb 07055abb",
                         "59 _0980f57a 0980f57a",
                         "60 _09a5660d 09a5660d",
                         "61 _0c6c8ba0 0c6c8ba0",
                         "62 _0d7316eb 0d7316eb",
                         "63 _0de2337b 0de2337b",
                         "64 _0e1d5c86 0e1d5c86",
                         "65 _112a6eea 112a6eea",
                         "66 _11a63e0e 11a63e0e",
                         "67 _12259852 12259852",
                         "68 _13f9d112 13f9d112",
                         "69 _143fb71e 143fb71e",
                         "70 _14543c6e 14543c6e",
                         "71 _14c895f9 14c895f9",
                         "72 _1521da96 1521da96",
                         "73 _15424376 15424376",
                         "74 _15a6a848 15a6a848",
                         "75 _1896b589 1896b589",
                         "76 _1b622909 1b622909",
                         "77 _1b7601da 1b7601da",
                         "78 _1b9d1a20 1b9d1a20",
                         "79 _1d19be00 1d19be00",
                         "80 _1d5a8c4f 1d5a8c4f",
                         "81 _1d9b1cdf 1d9b1cdf",
                         "82 _1f71a66d 1f71a66d",
                         "83 _1f838ac1 1f838ac1",
                         "84 _20f12f61 20f12f61",
                         "85 _21286c23 21286c23",
                         "86 _22bbb491 22bbb491",
                         "87 _23bd80d2 23bd80d2",
                         "88 _2458b2ed 2458b2ed",
                         "89 _2565a8f2 2565a8f2",
                         "90 _2565a8f3 2565a8f3",
                         "91 _2565a8f4 2565a8f4",
                         "92 _2565a8f5 2565a8f5",
                         "93 _26c3c151 26c3c151",
                         "94 _273a4c69 273a4c69",
                         "95 _2cb8ba25 2cb8ba25",
                         "96 _2ee74566 2ee74566",
                         "97 _2f5985b7 2f5985b7",
                         "98 _2fa44dbd 2fa44dbd",
                         "99 _2fd8b347 2fd8b347",
                         "100 _3067e0c2 3067e0c2",
                         "101 _318f584c 318f584c",
                         "102 _31f6e9d4 31f6e9d4",
                         "103 _329cb3d7 329cb3d7",
                         "104 _3339ea44 3339ea44",
                         "105 _33afdf5e 33afdf5e",
                         "106 _33bf9741 33bf9741",
                         "107 _35b6fc4d 35b6fc4d",
                         "108 _35f5d563 35f5d563",
                         "109 _361069f4 361069f4",
                         "110 _365b0b77 365b0b77",
                         "111 _376332fc 376332fc",
                         "112 _37cbb76c 37cbb76c",
                         "113 _37e48a23 37e48a23",
                         "114 _38972a33 38972a33",
                         "115 _38bd10f6 38bd10f6",
                         "116 _3974be2c 3974be2c",
                         "117 _3ae125ea 3ae125ea",
                         "118 _3aebe0c0 3aebe0c0",
                         "119 _3b0125e9 3b0125e9",
                         "120 _3ba8b34b 3ba8b34b",
                         "121 _3bc2a5af 3bc2a5af",
                         "122 _3e5a502b 3e5a502b",
                         "123 _3f7710ea 3f7710ea",
                         "124 _405bf20b 405bf20b",
                         "125 _40606197 40606197",
                         "126 _407cc3af 407cc3af",
                         "127 _4090c158 4090c158",
                         "128 _4238b7c8 4238b7c8",
                         "129 _4271cfc1 4271cfc1",
                         "130 _42c327b8 42c327b8",
                         "131 _42d74159 42d74159",
                         "132 _4350ff6b 4350ff6b",
                         "133 _43a33e29 43a33e29",
                         "134 _44ad6237 44ad6237",
                         "135 _44e48566 44e48566",
                         "136 _4537e09d 4537e09d",
                         "137 _457e3db3 457e3db3",
                         "138 _45c7fa50 45c7fa50",
                         "139 _45cdafef 45cdafef",
                         "140 _474cd775 474cd775",
                         "141 _4815d1e7 4815d1e7",
                         "142 _48ac5f9c 48ac5f9c",
                         "143 _4a2f44f5 4a2f44f5",
                         "144 _4aec5929 4aec5929",
                         "145 _4b7c70c4 4b7c70c4",
                         "146 _4b7c70c5 4b7c70c5",
                         "147 _4bc777ba 4bc777ba",
                         "148 _4be07d2e 4be07d2e",
                         "149 _4c3e5005 4c3e5005",
                         "150 _4c9831a1 4c9831a1",
                         "151 _4dd96b3d 4dd96b3d",
                         "152 _50f9bf2a 50f9bf2a",
                         "153 _52395b2c 52395b2c",
                         "154 _5341376f 5341376f",
                         "155 _535aba56 535aba56",
                         "156 _535aba57 535aba57",
                         "157 _535aba58 535aba58",
                         "158 _53d5e695 53d5e695",
                         "159 _544eadc8 544eadc8",
                         "160 _54a23ef6 54a23ef6",
                         "161 _569d4243 569d4243",
                         "162 _575337a3 575337a3",
                         "163 _582eae63 582eae63",
                         "164 _598ed98b 598ed98b",
                         "165 _5a10456a 5a10456a",
                         "166 _5a7f79ce 5a7f79ce",
                         "167 _5ae7d0b5 5ae7d0b5",
                         "168 _5b102b61 5b102b61",
                         "169 _5b7eaaea 5b7eaaea",
                         "170 _5c04b094 5c04b094",
                         "171 _5c1e7a03 5c1e7a03",
                         "172 _5e7a2944 5e7a2944",
                         "173 _5e93d924 5e93d924",
                         "174 _5f0f2e91 5f0f2e91",
                         "175 _5f984def 5f984def",
                         "176 _5fbd79f8 5fbd79f8",
                         "177 _6020cc99 6020cc99",
                         "178 _6020cc9a 6020cc9a",
                         "179 _6020cc9b 6020cc9b",
                         "180 _60e4ec1a 60e4ec1a",
                         "181 _61b2d910 61b2d910",
                         "182 _62011023 62011023",
                         "183 _625fe05c 625fe05c",
                         "184 _62d4dd84 62d4dd84",
                         "185 _63523608 63523608",
                         "186 _63612db3 63612db3",
                         "187 _63fecb2c 63fecb2c",
                         "188 _642326a9 642326a9",
                         "189 _64be7f11 64be7f11",
                         "190 _64eed34d 64eed34d",
                         "191 _65206902 65206902",
                         "192 _65ba0c91 65ba0c91",
                         "193 _65df7b2e 65df7b2e",
                         "194 _6783628d 6783628d",
                         "195 _68290370 68290370",
                         "196 _682ff268 682ff268",
                         "197 _6ad8d70e 6ad8d70e",
                         "198 _6c1efe62 6c1efe62",
                         "199 _6e8c776e 6e8c776e",
                         "200 _6f21964b 6f21964b",
                         "201 _6f84df68 6f84df68",
                         "202 _6fec9a0a 6fec9a0a",
                         "203 _73c90355 73c90355",
                         "204 _743d892c 743d892c",
                         "205 _75a5f715 75a5f715",
                         "206 _763fb6c2 763fb6c2",
                         "207 _77c388df 77c388df",
                         "208 _785aafc8 785aafc8",
                         "209 _7b08517a 7b08517a",
                         "210 _7d826f8b 7d826f8b",
                         "211 _7eb79818 7eb79818",
                         "212 _7ecaa5e7 7ecaa5e7",
                         "213 _7ed7ebfb 7ed7ebfb",
                         "214 _7f7eb896 7f7eb896",
                         "215 _7fa8d14b 7fa8d14b",
                         "216 _803347e2 803347e2",
                         "217 _814bb220 814bb220",
                         "218 _850314a1 850314a1",
                         "219 _8648d3d5 8648d3d5",
                         "220 _86ed9e96 86ed9e96",
                         "221 _86fb76b4 86fb76b4",
                         "222 _88351bba 88351bba",
                         "223 _888a903e 888a903e",
                         "224 _8a56cbf8 8a56cbf8",
                         "225 _8a6e26dc 8a6e26dc",
                         "226 _8c390cd5 8c390cd5",
                         "227 _8c86908a 8c86908a",
                         "228 _8cc32c93 8cc32c93",
                         "229 _8cc7d848 8cc7d848",
                         "230 _8d1bd476 8d1bd476",
                         "231 _8d247bcd 8d247bcd",
                         "232 _8d24c0b1 8d24c0b1",
                         "233 _8e298985 8e298985",
                         "234 _9037519d 9037519d",
                         "235 _91c96d9f 91c96d9f",
                         "236 _91f7945c 91f7945c",
                         "237 _9385bcf7 9385bcf7",
                         "238 _9385bf85 9385bf85",
                         "239 _969e8655 969e8655",
                         "240 _982444f9 982444f9",
                         "241 _9963c6c3 9963c6c3",
                         "242 _99ba4da9 99ba4da9",
                         "243 _9a3be150 9a3be150",
                         "244 _9ab88327 9ab88327",
                         "245 _9b0a1433 9b0a1433",
                         "246 _9b622c4c 9b622c4c",
                         "247 _9b6d5bf8 9b6d5bf8",
                         "248 _9b95ff72 9b95ff72",
                         "249 _9d86cfb9 9d86cfb9",
                         "250 _9d9a2e27 9d9a2e27",
                         "251 _9e7bc049 9e7bc049",
                         "252 _9ea16754 9ea16754",
                         "253 _9ec965fc 9ec965fc",
                         "254 _9edbca60 9edbca60",
                         "255 _9edbca61 9edbca61",
                         "256 _9f256b92 9f256b92",
                         "257 _9f523402 9f523402",
                         "258 _a08ba2ab a08ba2ab",
                         "259 _a0bbd901 a0bbd901",
                         "260 _a0bc157c a0bc157c",
                         "261 _a22314b5 a22314b5",
                         "262 _a22314b6 a22314b6",
                         "263 _a22314b7 a22314b7",
                         "264 _a2241e4f a2241e4f",
                         "265 _a22eec51 a22eec51",
                         "266 _a22eec52 a22eec52",
                         "267 _a22eec53 a22eec53",
                         "268 _a22eec55 a22eec55",
                         "269 _a359fc93 a359fc93",
                         "270 _a392999a a392999a",
                         "271 _a471bbba a471bbba",
                         "272 _a4dd7bfe a4dd7bfe",
                         "273 _a4eda29c a4eda29c",
                         "274 _a52b31d2 a52b31d2",
                         "275 _a70e48ef a70e48ef",
                         "276 _a71ad4fb a71ad4fb",
                         "277 _a73a1748 a73a1748",
                         "278 _a79b334b a79b334b",
                         "279 _a8e75d78 a8e75d78",
                         "280 _a94b4f68 a94b4f68",
                         "281 _aa8cdaf5 aa8cdaf5",
                         "282 _ac33811f ac33811f",
                         "283 _ac818379 ac818379",
                         "284 _ad511254 ad511254",
                         "285 _af23fe63 af23fe63",
                         "286 _b0a78c3b b0a78c3b",
                         "287 _b106b543 b106b543",
                         "288 _b46afb6a b46afb6a",
                         "289 _b5123f4a b5123f4a",
                         "290 _b59a8136 b59a8136",
                         "291 _b72ce087 b72ce087",
                         "292 _b93a62c2 b93a62c2",
                         "293 _babbe747 babbe747",
                         "294 _bac1b37f bac1b37f",
                         "295 _bbf0b36a bbf0b36a",
                         "296 _bd91cb5f bd91cb5f",
                         "297 _c193f8f3 c193f8f3",
                         "298 _c1dcc988 c1dcc988",
                         "299 _c338045e c338045e",
                         "300 _c341b7fe c341b7fe",
                         "301 _c3a2b3e9 c3a2b3e9",
                         "302 _c53cfb42 c53cfb42",
                         "303 _c634e482 c634e482",
                         "304 _c757c1a8 c757c1a8",
                         "305 _c811fff1 c811fff1",
                         "306 _c8e249ec c8e249ec",
                         "307 _cc8afe68 cc8afe68",
                         "308 _ccf3f780 ccf3f780",
                         "309 _cd10a092 cd10a092",
                         "310 _cf09a2ea cf09a2ea",
                         "311 _d03353ce d03353ce",
                         "312 _d05f289c d05f289c",
                         "313 _d14f0981 d14f0981",
                         "314 _d1572c88 d1572c88",
                         "315 _d24b958a d24b958a",
                         "316 _d2b266e8 d2b266e8",
                         "317 _d31bddc2 d31bddc2",
                         "318 _d31e04dc d31e04dc",
                         "319 _d42abbba d42abbba",
                         "320 _d74dd709 d74dd709",
                         "321 _d9e1a0f5 d9e1a0f5",
                         "322 _d9fb1599 d9fb1599",
                         "323 _da091a0e da091a0e",
                         "324 _da6bc6b2 da6bc6b2",
                         "325 _db9413dd db9413dd",
                         "326 _dbbfa128 dbbfa128",
                         "327 _dc07da24 dc07da24",
                         "328 _dc804351 dc804351",
                         "329 _dce3ec49 dce3ec49",
                         "330 _df901c24 df901c24",
                         "331 _dfbf6172 dfbf6172",
                         "332 _dfe11f39 dfe11f39",
                         "333 _e06a1570 e06a1570",
                         "334 _e3fa9df4 e3fa9df4",
                         "335 _e427e1bf e427e1bf",
                         "336 _e46384f3 e46384f3",
                         "337 _e47869f0 e47869f0",
                         "338 _e49aaa46 e49aaa46",
                         "339 _e5e2cbc5 e5e2cbc5",
                         "340 _e634428c e634428c",
                         "341 _e69d9e88 e69d9e88",
                         "342 _e7105a9c e7105a9c",
                         "343 _e75cf653 e75cf653",
                         "344 _e75df90b e75df90b",
                         "345 _e75f9eea e75f9eea",
                         "346 _e76010ac e76010ac",
                         "347 _e76a6107 e76a6107",
                         "348 _e82e6f79 e82e6f79",
                         "349 _e8b4bd12 e8b4bd12",
                         "350 _e905d01d e905d01d",
                         "351 _e91fb1f8 e91fb1f8",
                         "352 _e9522526 e9522526",
                         "353 _ea730785 ea730785",
                         "354 _eabb5ce6 eabb5ce6",
                         "355 _ebaed0ee ebaed0ee",
                         "356 _ec96861e ec96861e",
                         "357 _ecd5844f ecd5844f",
                         "358 _ed5545d0 ed5545d0",
                         "359 _ed6f676e ed6f676e",
                         "360 _ef93995b ef93995b",
                         "361 _f04111af f04111af",
                         "362 _f09737da f09737da",
                         "363 _f1507389 f1507389",
                         "364 _f156189c f156189c",
                         "365 _f1efd939 f1efd939",
                         "366 _f32615ed f32615ed",
                         "367 _f43d3b8e f43d3b8e",
                         "368 _f7bf83d3 f7bf83d3",
                         "369 _f81137fd f81137fd",
                         "370 _f8477391 f8477391",
                         "371 _fa778d4f fa778d4f",
                         "372 _fe8a9025 fe8a9025",
                         "373 _ff6c9f1e ff6c9f1e",
                     }));
}

// The registry of whatever program it runs in (this one has test classes of
// its own): sorted by name, numbered in that order, found by index and name.
TEST(RuntimeClassManagerTest, RegistryOfTheProgramIsSortedByName)
{
    // The process-wide registry holds every record registered in this test program, including
    // TestGameObject, so its contents differ from the game listing.
    RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    // Indices and classArray are only valid after this call. bBadClasses must stay false because
    // no two classes here share a name.
    registry.buildClassArray();
    ASSERT_FALSE(registry.bBadClasses);

    std::vector<std::string> names;
    // Names are converted to UTF-8 so that std::string comparison can check the order the registry
    // produced.
    for (const RuntimeClass* record : registry.classArray)
        names.push_back(wideToUtf8(record->name));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // In a sorted list equal names would sit next to each other, so finding no equal neighbours
    // proves every name is unique.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    // Each record's index equals its position in the sorted array, so an index is a rank in name
    // order.
    for (size_t i = 0; i < registry.classArray.size(); ++i)
        EXPECT_EQ(registry.classArray[i]->index, int32_t(i));

    // The position of KivBase is looked up by name rather than fixed at 14 as in the game listing,
    // because the extra test classes can shift it. If KivBase were absent this would be the array
    // size, and the lookup below would then return null and fail.
    const auto kivBaseAt = int32_t(std::find(names.begin(), names.end(), "KivBase") - names.begin());
    EXPECT_EQ(KivBase::classRecord.index, kivBaseAt);
    // These ids match the game listing lines for KivBase and BasicLink: ids come from names alone,
    // whatever program the classes are linked into.
    EXPECT_EQ(KivBase::classRecord.classID, 0x8aba9ee5u);
    EXPECT_EQ(BasicLink::classRecord.classID, 0x1d88b430u);
    EXPECT_EQ(registry.findByIndex(kivBaseAt), &KivBase::classRecord);
    // Valid indices run from 0 to size minus one. Both neighbours outside that range return null
    // rather than reading past the array.
    EXPECT_EQ(registry.findByIndex(-1), nullptr);
    EXPECT_EQ(registry.findByIndex(int32_t(registry.classArray.size())), nullptr);
    // The game class is found by the name generated from its id, since that is the only name it
    // has.
    EXPECT_EQ(registry.findByName(u"_0000c0de"), &TestGameObject::classRecord);
    // An unknown name gives null instead of ending the program.
    EXPECT_EQ(registry.findByName(u"Nothing"), nullptr);

    // Building again changes nothing.
    std::vector<RuntimeClass*> before = registry.classArray;
    registry.buildClassArray();
    EXPECT_EQ(registry.classArray, before);
}

TEST(RuntimeClassManagerTest, OrderDependsOnlyOnNamesAndDuplicatesAreFlagged)
{
    // A local registry, separate from the process-wide one. Each RuntimeClass constructor
    // registers its record into the registry passed last. The registry is declared first, so it is
    // destroyed after the records that refer to it.
    RuntimeClassManager registry;
    RuntimeClass zeta(1, u"Zeta", nullptr, nullptr, registry);
    RuntimeClass alpha(2, u"Alpha", nullptr, nullptr, registry);
    RuntimeClass game(3, u"_00000003", nullptr, nullptr, registry);
    RuntimeClass mid(4, u"Mid", nullptr, nullptr, registry);
    // The records were built in the order Zeta, Alpha, _00000003, Mid, with ids 1 to 4. The sorted
    // result, Alpha, Mid, Zeta, _00000003, follows names only: Mid has id 4 but lands at index 1.
    registry.buildClassArray();
    EXPECT_FALSE(registry.bBadClasses);
    ASSERT_EQ(registry.classArray.size(), 4u);
    EXPECT_EQ(registry.classArray[0], &alpha);
    EXPECT_EQ(registry.classArray[1], &mid);
    EXPECT_EQ(registry.classArray[2], &zeta);
    EXPECT_EQ(registry.classArray[3], &game);  // "_" sorts after the upper-case letters
    // The record's own index field is updated to its sorted position, the last of four.
    EXPECT_EQ(game.index, 3);

    // The two records named "Same" are not built one after the other. Duplicates are still caught,
    // since sorting brings them together.
    RuntimeClassManager twice;
    RuntimeClass one(5, u"Same", nullptr, nullptr, twice);
    RuntimeClass other(6, u"Other", nullptr, nullptr, twice);
    RuntimeClass two(7, u"Same", nullptr, nullptr, twice);
    twice.buildClassArray();
    // A duplicated name sets bBadClasses. The test does not rely on the array contents in that
    // case.
    EXPECT_TRUE(twice.bBadClasses);
}
