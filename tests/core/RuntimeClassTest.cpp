#include "core/KivBase.h"
#include "core/KivBasePointer.h"
#include "core/RuntimeClassManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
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

TEST(RuntimeClassManagerTest, RegistryOfTheProgramIsSortedByName)
{
    RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    registry.buildClassArray();
    ASSERT_FALSE(registry.bBadClasses);

    // Every class of this program, in index order. A class added to the game
    // must show up here: indices name classes on the wire and in save games.
    std::vector<std::string> names;
    for (const RuntimeClass* record : registry.classArray)
        names.push_back(narrow(record->name));
    // One name a line, in the registry's order.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "BasicLink",
                         "Camera",
                         "Console",
                         "Context",
                         "ContextBlender",
                         "ContextManager",
                         "ErrorManager",
                         "FileManager",
                         "FontCache",
                         "FontCacheEntry",
                         "FontGDI",
                         "FontQuad",
                         "Kiv",
                         "KivAudio",
                         "KivBase",
                         "KivBasePointer",
                         "KivGraphics",
                         "KivInput",
                         "KivNetwork",
                         "Logger",
                         "Property",
                         "PropertyBool",
                         "PropertyContainer",
                         "PropertyDWORD",
                         "PropertyDouble",
                         "PropertyFloat",
                         "PropertyInt",
                         "PropertyPointer",
                         "PropertyUColor",
                         "PropertyUString",
                         "Quad",
                         "RPC",
                         "Renderable",
                         "ReplicaCheckpointCall",
                         "ReplicaMoveCall",
                         "ReplicaObject",
                         "ReplicaRequestCall",
                         "ReplicaRoot",
                         "ReplicaStepCall",
                         "ResourceManager",
                         "Skin",
                         "Sound",
                         "SoundChannel",
                         "Texture",
                         "TimeKeeper",
                         "VertexBuffer",
                         "_0000c0de",
                         "_15424376",
                         "_273a4c69",
                         "_2fd8b347",
                         "_31f6e9d4",
                         "_3e5a502b",
                         "_4be07d2e",
                         "_5c1e7a03",
                         "_61b2d910",
                         "_642326a9",
                         "_6783628d",
                         "_6c1efe62",
                         "_75a5f715",
                         "_785aafc8",
                         "_7e57a0de",
                         "_86fb76b4",
                         "_88351bba",
                         "_8cc32c93",
                         "_8d24c0b1",
                         "_982444f9",
                         "_9a3be150",
                         "_9b6d5bf8",
                         "_a2241e4f",
                         "_ac33811f",
                         "_af23fe63",
                         "_b46afb6a",
                         "_cd10a092",
                         "_d03353ce",
                         "_da6bc6b2",
                         "_e7105a9c",
                         "_fe8a9025",
                     }));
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
