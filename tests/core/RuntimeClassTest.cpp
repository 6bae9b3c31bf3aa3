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
                         "40 _00d64623 00d64623",
                         "41 _01c4d943 01c4d943",
                         "42 _01ccd54f 01ccd54f",
                         "43 _02613118 02613118",
                         "44 _02d9e084 02d9e084",
                         "45 _03fb73bb 03fb73bb",
                         "46 _04ad0335 04ad0335",
                         "47 _05424628 05424628",
                         "48 _0980f57a 0980f57a",
                         "49 _09a5660d 09a5660d",
                         "50 _0d7316eb 0d7316eb",
                         "51 _11a63e0e 11a63e0e",
                         "52 _12259852 12259852",
                         "53 _13f9d112 13f9d112",
                         "54 _143fb71e 143fb71e",
                         "55 _14543c6e 14543c6e",
                         "56 _14c895f9 14c895f9",
                         "57 _15424376 15424376",
                         "58 _15a6a848 15a6a848",
                         "59 _1896b589 1896b589",
                         "60 _1d9b1cdf 1d9b1cdf",
                         "61 _1f71a66d 1f71a66d",
                         "62 _20f12f61 20f12f61",
                         "63 _21286c23 21286c23",
                         "64 _22bbb491 22bbb491",
                         "65 _23bd80d2 23bd80d2",
                         "66 _2458b2ed 2458b2ed",
                         "67 _273a4c69 273a4c69",
                         "68 _2cb8ba25 2cb8ba25",
                         "69 _2ee74566 2ee74566",
                         "70 _2f5985b7 2f5985b7",
                         "71 _2fd8b347 2fd8b347",
                         "72 _3067e0c2 3067e0c2",
                         "73 _318f584c 318f584c",
                         "74 _31f6e9d4 31f6e9d4",
                         "75 _329cb3d7 329cb3d7",
                         "76 _3339ea44 3339ea44",
                         "77 _33afdf5e 33afdf5e",
                         "78 _33bf9741 33bf9741",
                         "79 _35b6fc4d 35b6fc4d",
                         "80 _35f5d563 35f5d563",
                         "81 _38972a33 38972a33",
                         "82 _3974be2c 3974be2c",
                         "83 _3ae125ea 3ae125ea",
                         "84 _3b0125e9 3b0125e9",
                         "85 _3ba8b34b 3ba8b34b",
                         "86 _3bc2a5af 3bc2a5af",
                         "87 _3e5a502b 3e5a502b",
                         "88 _3f7710ea 3f7710ea",
                         "89 _407cc3af 407cc3af",
                         "90 _4090c158 4090c158",
                         "91 _4238b7c8 4238b7c8",
                         "92 _42c327b8 42c327b8",
                         "93 _42d74159 42d74159",
                         "94 _4350ff6b 4350ff6b",
                         "95 _44e48566 44e48566",
                         "96 _45cdafef 45cdafef",
                         "97 _474cd775 474cd775",
                         "98 _4815d1e7 4815d1e7",
                         "99 _4a2f44f5 4a2f44f5",
                         "100 _4b7c70c4 4b7c70c4",
                         "101 _4b7c70c5 4b7c70c5",
                         "102 _4bc777ba 4bc777ba",
                         "103 _4be07d2e 4be07d2e",
                         "104 _4c3e5005 4c3e5005",
                         "105 _4dd96b3d 4dd96b3d",
                         "106 _50f9bf2a 50f9bf2a",
                         "107 _52395b2c 52395b2c",
                         "108 _544eadc8 544eadc8",
                         "109 _575337a3 575337a3",
                         "110 _598ed98b 598ed98b",
                         "111 _5a10456a 5a10456a",
                         "112 _5a7f79ce 5a7f79ce",
                         "113 _5ae7d0b5 5ae7d0b5",
                         "114 _5b102b61 5b102b61",
                         "115 _5c04b094 5c04b094",
                         "116 _5c1e7a03 5c1e7a03",
                         "117 _5e7a2944 5e7a2944",
                         "118 _5e93d924 5e93d924",
                         "119 _5f0f2e91 5f0f2e91",
                         "120 _5f984def 5f984def",
                         "121 _5fbd79f8 5fbd79f8",
                         "122 _60e4ec1a 60e4ec1a",
                         "123 _61b2d910 61b2d910",
                         "124 _62011023 62011023",
                         "125 _62d4dd84 62d4dd84",
                         "126 _63523608 63523608",
                         "127 _63fecb2c 63fecb2c",
                         "128 _642326a9 642326a9",
                         "129 _64be7f11 64be7f11",
                         "130 _65ba0c91 65ba0c91",
                         "131 _65df7b2e 65df7b2e",
                         "132 _6783628d 6783628d",
                         "133 _682ff268 682ff268",
                         "134 _6ad8d70e 6ad8d70e",
                         "135 _6c1efe62 6c1efe62",
                         "136 _6e8c776e 6e8c776e",
                         "137 _6f21964b 6f21964b",
                         "138 _6fec9a0a 6fec9a0a",
                         "139 _75a5f715 75a5f715",
                         "140 _763fb6c2 763fb6c2",
                         "141 _77c388df 77c388df",
                         "142 _785aafc8 785aafc8",
                         "143 _7d826f8b 7d826f8b",
                         "144 _7eb79818 7eb79818",
                         "145 _7ecaa5e7 7ecaa5e7",
                         "146 _7f7eb896 7f7eb896",
                         "147 _7fa8d14b 7fa8d14b",
                         "148 _86fb76b4 86fb76b4",
                         "149 _88351bba 88351bba",
                         "150 _888a903e 888a903e",
                         "151 _8c390cd5 8c390cd5",
                         "152 _8cc32c93 8cc32c93",
                         "153 _8d1bd476 8d1bd476",
                         "154 _8d24c0b1 8d24c0b1",
                         "155 _91c96d9f 91c96d9f",
                         "156 _91f7945c 91f7945c",
                         "157 _9385bf85 9385bf85",
                         "158 _969e8655 969e8655",
                         "159 _982444f9 982444f9",
                         "160 _9963c6c3 9963c6c3",
                         "161 _9a3be150 9a3be150",
                         "162 _9ab88327 9ab88327",
                         "163 _9b6d5bf8 9b6d5bf8",
                         "164 _9d9a2e27 9d9a2e27",
                         "165 _9ec965fc 9ec965fc",
                         "166 _9edbca60 9edbca60",
                         "167 _9edbca61 9edbca61",
                         "168 _9f523402 9f523402",
                         "169 _a0bbd901 a0bbd901",
                         "170 _a22314b5 a22314b5",
                         "171 _a22314b6 a22314b6",
                         "172 _a22314b7 a22314b7",
                         "173 _a2241e4f a2241e4f",
                         "174 _a471bbba a471bbba",
                         "175 _a4dd7bfe a4dd7bfe",
                         "176 _a52b31d2 a52b31d2",
                         "177 _a70e48ef a70e48ef",
                         "178 _a73a1748 a73a1748",
                         "179 _ac33811f ac33811f",
                         "180 _ad511254 ad511254",
                         "181 _af23fe63 af23fe63",
                         "182 _b106b543 b106b543",
                         "183 _b46afb6a b46afb6a",
                         "184 _b93a62c2 b93a62c2",
                         "185 _babbe747 babbe747",
                         "186 _bac1b37f bac1b37f",
                         "187 _bbf0b36a bbf0b36a",
                         "188 _bd91cb5f bd91cb5f",
                         "189 _c1dcc988 c1dcc988",
                         "190 _c341b7fe c341b7fe",
                         "191 _c53cfb42 c53cfb42",
                         "192 _c634e482 c634e482",
                         "193 _c811fff1 c811fff1",
                         "194 _cc8afe68 cc8afe68",
                         "195 _ccf3f780 ccf3f780",
                         "196 _cd10a092 cd10a092",
                         "197 _cf09a2ea cf09a2ea",
                         "198 _d03353ce d03353ce",
                         "199 _d14f0981 d14f0981",
                         "200 _d24b958a d24b958a",
                         "201 _d2b266e8 d2b266e8",
                         "202 _d31e04dc d31e04dc",
                         "203 _d42abbba d42abbba",
                         "204 _d9fb1599 d9fb1599",
                         "205 _da6bc6b2 da6bc6b2",
                         "206 _db9413dd db9413dd",
                         "207 _dc07da24 dc07da24",
                         "208 _df901c24 df901c24",
                         "209 _e06a1570 e06a1570",
                         "210 _e46384f3 e46384f3",
                         "211 _e5e2cbc5 e5e2cbc5",
                         "212 _e634428c e634428c",
                         "213 _e69d9e88 e69d9e88",
                         "214 _e7105a9c e7105a9c",
                         "215 _e75cf653 e75cf653",
                         "216 _e75df90b e75df90b",
                         "217 _e75f9eea e75f9eea",
                         "218 _e76010ac e76010ac",
                         "219 _e76a6107 e76a6107",
                         "220 _e91fb1f8 e91fb1f8",
                         "221 _ea730785 ea730785",
                         "222 _eabb5ce6 eabb5ce6",
                         "223 _ec96861e ec96861e",
                         "224 _ecd5844f ecd5844f",
                         "225 _ed6f676e ed6f676e",
                         "226 _f09737da f09737da",
                         "227 _f1507389 f1507389",
                         "228 _f32615ed f32615ed",
                         "229 _f43d3b8e f43d3b8e",
                         "230 _f7bf83d3 f7bf83d3",
                         "231 _f8477391 f8477391",
                         "232 _fa778d4f fa778d4f",
                         "233 _fe8a9025 fe8a9025",
                         "234 _ff6c9f1e ff6c9f1e",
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
