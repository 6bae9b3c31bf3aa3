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
                         "_0980f57a",  // PlayerInfoConstructCall
                         "_11a63e0e",  // PlayerSpecial
                         "_15424376",
                         "_23bd80d2",  // PlayerInfoSetFoodCountCall
                         "_2458b2ed",  // PlayerEffectSetOwnerCall
                         "_273a4c69",
                         "_2ee74566",  // PlayerInfoExtraLifeScheduleCall
                         "_2f5985b7",  // HitCircle
                         "_3067e0c2",  // PlayerObjectHeatCall
                         "_3339ea44",  // PlayerInfoSetLivesCall
                         "_33afdf5e",  // MyRootObjectRequestCloseOverlayCall
                         "_33bf9741",  // PlayerSpecialSetOwnerCall
                         "_35f5d563",  // HitCircleSetPrimaryCall
                         "_3974be2c",  // PlayerObjectServerPositionCall
                         "_3ba8b34b",  // PlayerObjectCoolingCall
                         "_3bc2a5af",  // FryingPanConstructCall
                         "_3e5a502b",
                         "_407cc3af",  // PlayerInfoSendInputCall
                         "_42d74159",  // PlayerInfo
                         "_4350ff6b",  // MyRootObjectSetOverlayCall
                         "_474cd775",  // PlayerInfoChatCall
                         "_4815d1e7",  // MyRootObjectSystemMessageCall
                         "_4a2f44f5",  // MyRootObjectCloseOverlayCall
                         "_4bc777ba",  // PlayerEffect
                         "_4c3e5005",  // HitCircleSetDamageMultiplierCall
                         "_4dd96b3d",  // FryingPanSetAngleCall
                         "_5a10456a",  // PlayerObjectWeaponCall
                         "_5e7a2944",  // GameObjectSetOwnerCall
                         "_5e93d924",  // CollectibleCollectCall
                         "_5f984def",  // PlayerObjectTeleportCall
                         "_62d4dd84",  // PlayerObject
                         "_642326a9",
                         "_682ff268",  // HitCircleAttachCall
                         "_6c1efe62",
                         "_6e8c776e",  // FryingPan
                         "_763fb6c2",  // PlayerInfoRemotePointerCall
                         "_7d466e21",  // StandInRing
                         "_7eb79818",  // GameObjectStateChangedCall
                         "_7f7eb896",  // FryingPanCollisionCall
                         "_8485064f",  // StandInWeaponLevelCall
                         "_88351bba",
                         "_888a903e",  // PlayerObjectOverheatCall
                         "_8e826252",  // StandInPlaceCall
                         "_909312e4",  // StandInPauseMenu
                         "_9385bf85",  // PlayerObjectConstructCall
                         "_98d08ca3",  // StandInLauncher
                         "_9d9a2e27",  // PlayerInfoGiveBonusCall
                         "_a0bbd901",  // MyRootObject
                         "_a2241e4f",
                         "_a3b120d6",  // StandInControllerConstructCall
                         "_a471bbba",  // PlayerInfoAddScoreCall
                         "_a5f0ab58",  // StandInRingLaunchCall
                         "_b106b543",  // PlayerInfoPingCall
                         "_bbf0b36a",  // PlayerInfoSetMissilesCall
                         "_c341b7fe",  // PlayerObjectRecoilCall
                         "_c525c735",  // StandInController
                         "_c634e482",  // Collectible
                         "_cd10a092",
                         "_cf09a2ea",  // HitCircleSetEnabledCall
                         "_d03353ce",
                         "_d42abbba",  // CollectibleReserveCall
                         "_d9fb1599",  // GameObjectCollisionCall
                         "_db9413dd",  // PlayerInfoSetScoreCall
                         "_e3ea417d",  // StandInPickup
                         "_ea730785",  // PlayerSpecialLaunchCall
                         "_ecb64698",  // StandInTarget
                         "_ed6f676e",  // GameObjectSetPositionCall
                         "_f32615ed",  // PlayerObjectSayCall
                         "_f3f4f79b",  // StandInWeapon
                         "_f7bf83d3",  // GameObjectSetUntouchableCall
                         "_f8477391",  // GameObject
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
