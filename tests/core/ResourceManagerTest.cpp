/*
 * Checks the ResourceManager, which keeps a name for each registered object and finds objects by
 * name or names by object. find takes a flag that decides whether a missing name returns null or
 * ends the program. Registering one name twice ends the program too. The last test shows a pointer
 * property using the registered name as its text and resolving that text back to the object.
 */
#include "core/KivBase.h"
#include "core/KivBasePointer.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
#include "core/ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds names of the form "sprite:N". The decimal digits of N are widened one by one into
// char16_t.
std::u16string frameName(const std::u16string& sprite, int frame)
{
    std::u16string name = sprite + u":";
    for (char c : std::to_string(frame))
        name += char16_t(c);
    return name;
}

}  // namespace

TEST(ResourceManagerTest, SpriteFramesAreFoundByTheirOwnNames)
{
    ResourceManager resources;
    KivBase sheet;
    std::vector<std::unique_ptr<KivBase>> frames;
    resources.addResource(&sheet, u"zorbelBody");
    for (int i = 0; i < 4; ++i) {
        frames.push_back(std::make_unique<KivBase>());
        resources.addResource(frames.back().get(), frameName(u"zorbelBody", i));
    }
    // With the must-exist flag set, registered names return their objects, and the sheet and its
    // frames do not collide.
    EXPECT_EQ(resources.find(true, u"zorbelBody"), &sheet);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(resources.find(true, frameName(u"zorbelBody", i)), frames[i].get());
    // With the flag cleared, an unknown name returns null instead of ending the program.
    EXPECT_EQ(resources.find(false, u"zorbelBody:4"), nullptr);
    EXPECT_EQ(resources.find(false, u"ZorbelBody"), nullptr);  // names keep their case
    EXPECT_EQ(resources.getResourceName(frames[3].get()), u"zorbelBody:3");
    KivBase stranger;
    // An object that was never registered gets no name back.
    EXPECT_EQ(resources.getResourceName(&stranger), u"");
    // One sheet plus four frames gives five entries.
    EXPECT_EQ(resources.count, 5u);
}

TEST(ResourceManagerTest, UnknownNameThatMustExistEndsTheProgram)
{
    // EXPECT_EXIT runs the block in a child process and matches stderr as a regular expression,
    // hence the escaped parentheses. A missing required name exits with code 255.
    EXPECT_EXIT(
        {
            ResourceManager resources;
            resources.find(true, u"missing");
        },
        ::testing::ExitedWithCode(255), "Error: Could not find resource 'missing'.\n Function: ResourceManager::find\\(\\)\n File: ResourceManager\n");
}

TEST(ResourceManagerTest, NameRegisteredTwiceEndsTheProgram)
{
    // The second addResource with the same key fails an assertion before it can overwrite the
    // first entry.
    EXPECT_EXIT(
        {
            ResourceManager resources;
            KivBase a;
            KivBase b;
            resources.addResource(&a, u"twice");
            resources.addResource(&b, u"twice");
        },
        ::testing::ExitedWithCode(255), "Assertion failed.\n Statement: map.find\\(key\\)==map.end\\(\\)\n Function: ResourceManager::addResource\\(\\)");
}

TEST(PropertyPointerTest, ResourcesAreNamedAndFoundByName)
{
    ResourceManager resources;
    KivBase texture;
    resources.addResource(&texture, u"gfx:1");
    KivBasePointer holder;
    holder.pObject = &texture;
    std::unique_ptr<PropertyContainer> d(holder.describe());
    auto* pointer = static_cast<PropertyPointer*>(d->pLastChild);
    // A pointer to a registered object is shown by its resource name rather than by class name and
    // objectUID.
    EXPECT_EQ(pointer->valueToString(), u"gfx:1");
    holder.pObject = nullptr;
    pointer->valueFromString(u"gfx:1");
    EXPECT_EQ(holder.pObject, &texture);
}
