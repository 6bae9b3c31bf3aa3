/*
 * Checks that a replicated root's property description ends with an integer property bound by
 * address to the running role's UID counter. The property therefore shows the counter's live
 * value. RoleScope makes the role current while the description is built.
 */
#include "net/NetRoleState.h"

#include "RoleWorld.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class NetRoleStateTest : public testing::Test {
protected:
    HostWorld world;
};

TEST_F(NetRoleStateTest, PropertiesEndWithTheRunningRolesUidCounter)
{
    ReplicaClient role;
    RoleScope running(role);
    role.nextObjectUID = 321;
    ReplicaRoot rootObject;
    std::unique_ptr<PropertyContainer> description(rootObject.describe());
    auto* counter = dynamic_cast<PropertyInt*>(description->getLastChild());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->name, u"THEROLE->nextObjectUID");
    EXPECT_EQ(counter->flags, 64);
    EXPECT_EQ(counter->pValue, &role.nextObjectUID);
    EXPECT_EQ(counter->valueToString(), u"321");
}

}  // namespace
