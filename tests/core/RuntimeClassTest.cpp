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
                         "40 _02613118 02613118",
                         "41 _0980f57a 0980f57a",
                         "42 _11a63e0e 11a63e0e",
                         "43 _15424376 15424376",
                         "44 _23bd80d2 23bd80d2",
                         "45 _2458b2ed 2458b2ed",
                         "46 _273a4c69 273a4c69",
                         "47 _2ee74566 2ee74566",
                         "48 _2f5985b7 2f5985b7",
                         "49 _2fd8b347 2fd8b347",
                         "50 _3067e0c2 3067e0c2",
                         "51 _31f6e9d4 31f6e9d4",
                         "52 _3339ea44 3339ea44",
                         "53 _33afdf5e 33afdf5e",
                         "54 _33bf9741 33bf9741",
                         "55 _35f5d563 35f5d563",
                         "56 _3974be2c 3974be2c",
                         "57 _3ba8b34b 3ba8b34b",
                         "58 _3bc2a5af 3bc2a5af",
                         "59 _3e5a502b 3e5a502b",
                         "60 _407cc3af 407cc3af",
                         "61 _4090c158 4090c158",
                         "62 _42d74159 42d74159",
                         "63 _4350ff6b 4350ff6b",
                         "64 _474cd775 474cd775",
                         "65 _4815d1e7 4815d1e7",
                         "66 _4a2f44f5 4a2f44f5",
                         "67 _4bc777ba 4bc777ba",
                         "68 _4be07d2e 4be07d2e",
                         "69 _4c3e5005 4c3e5005",
                         "70 _4dd96b3d 4dd96b3d",
                         "71 _5a10456a 5a10456a",
                         "72 _5c1e7a03 5c1e7a03",
                         "73 _5e7a2944 5e7a2944",
                         "74 _5e93d924 5e93d924",
                         "75 _5f984def 5f984def",
                         "76 _61b2d910 61b2d910",
                         "77 _62d4dd84 62d4dd84",
                         "78 _642326a9 642326a9",
                         "79 _6783628d 6783628d",
                         "80 _682ff268 682ff268",
                         "81 _6c1efe62 6c1efe62",
                         "82 _6e8c776e 6e8c776e",
                         "83 _75a5f715 75a5f715",
                         "84 _763fb6c2 763fb6c2",
                         "85 _785aafc8 785aafc8",
                         "86 _7eb79818 7eb79818",
                         "87 _7ecaa5e7 7ecaa5e7",
                         "88 _7f7eb896 7f7eb896",
                         "89 _86fb76b4 86fb76b4",
                         "90 _88351bba 88351bba",
                         "91 _888a903e 888a903e",
                         "92 _8cc32c93 8cc32c93",
                         "93 _8d24c0b1 8d24c0b1",
                         "94 _9385bf85 9385bf85",
                         "95 _982444f9 982444f9",
                         "96 _9a3be150 9a3be150",
                         "97 _9b6d5bf8 9b6d5bf8",
                         "98 _9d9a2e27 9d9a2e27",
                         "99 _a0bbd901 a0bbd901",
                         "100 _a2241e4f a2241e4f",
                         "101 _a471bbba a471bbba",
                         "102 _ac33811f ac33811f",
                         "103 _ad511254 ad511254",
                         "104 _af23fe63 af23fe63",
                         "105 _b106b543 b106b543",
                         "106 _b46afb6a b46afb6a",
                         "107 _bbf0b36a bbf0b36a",
                         "108 _c341b7fe c341b7fe",
                         "109 _c634e482 c634e482",
                         "110 _cd10a092 cd10a092",
                         "111 _cf09a2ea cf09a2ea",
                         "112 _d03353ce d03353ce",
                         "113 _d42abbba d42abbba",
                         "114 _d9fb1599 d9fb1599",
                         "115 _da6bc6b2 da6bc6b2",
                         "116 _db9413dd db9413dd",
                         "117 _e7105a9c e7105a9c",
                         "118 _ea730785 ea730785",
                         "119 _ed6f676e ed6f676e",
                         "120 _f32615ed f32615ed",
                         "121 _f7bf83d3 f7bf83d3",
                         "122 _f8477391 f8477391",
                         "123 _fe8a9025 fe8a9025",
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
