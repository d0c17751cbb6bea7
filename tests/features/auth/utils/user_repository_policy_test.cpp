/*
 * Checks the guards that stand before a user record is created or changed. They take the acting
 * user and the record, throw a UserEditPolicyException with a reason when the change is refused,
 * and otherwise return the record to be stored, which may differ from the one passed in. The
 * fixture supplies a root address and three users, and guardRefusalOf turns the exception into a
 * value so that tables can hold accepted and refused cases side by side.
 */
#include "features/auth/root_user_email_scope.h"
#include "features/auth/utils/user_repository_policy.h"
#include "features/settings/models/user_edit_policy_exception.h"
#include "features/settings/models/user_form_permissions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

// An empty result means that the guard accepted. Other exception types are not caught here and
// fail the test.
std::optional<UserEditBlockReason> guardRefusalOf(const std::function<void()> &guard)
{
    try {
        guard();
    } catch (const UserEditPolicyException &refused) {
        return refused.reason();
    }
    return std::nullopt;
}

class UserRepositoryPolicyTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the root address is already set when
    // the users below are made.
    test::RootUserEmailScope rootScope{QStringLiteral("root@example.com")};
    // Neither the isRoot nor the isManager flag is set here; just the address matches the root
    // setting.
    const AppUser root = AppUser("r", "Root", "root@example.com");
    const AppUser manager = AppUser("m", "Manager", "m@example.com").copyWith({.isManager = true});
    const AppUser member = AppUser("u", "Member", "u@example.com");
};

} // namespace

TEST_F(UserRepositoryPolicyTest, CreateClearsRootAndGivesManagersEveryPermission)
{
    // The request asks for both flags, but root cannot be gained this way: isRoot is cleared,
    // while isManager stays and widens to the full set of permissions.
    const AppUser created = UserRepositoryPolicy::guardCreate(
        AppUser("n", "New", "new@example.com").copyWith({.isRoot = true, .isManager = true}), manager);
    EXPECT_FALSE(created.isRoot());
    EXPECT_EQ(UserFormPermissions::fromUser(created), UserFormPermissions::allGranted());

    const AppUser plain = AppUser("n", "New", "new@example.com").copyWith({.createQuotes = true});
    // Comparing the whole JSON shows that a plain member passes through with no field altered.
    EXPECT_EQ(UserRepositoryPolicy::guardCreate(plain, manager).toJson(), plain.toJson());
}

TEST_F(UserRepositoryPolicyTest, OnlyTheRootUserCreatesAMemberWithTheRootAddress)
{
    // Capitals and blanks differ from the root setting, so the guard has to compare the addresses
    // in a normal form.
    const AppUser withRootAddress = AppUser("n", "Twin", " ROOT@example.com ");
    const struct {
        const char *name;
        std::optional<AppUser> actor;
        bool refused;
    } cases[] = {
        {"no actor", std::nullopt, true},
        {"manager", manager, true},
        {"member", member, true},
        {"root user", root, false},
    };
    for (const auto &c : cases) {
        const auto refusal = guardRefusalOf([&] { UserRepositoryPolicy::guardCreate(withRootAddress, c.actor); });
        EXPECT_EQ(refusal.has_value(), c.refused) << c.name;
        if (refusal) {
            EXPECT_EQ(*refusal, UserEditBlockReason::CannotEditRoot) << c.name;
        }
    }
}

TEST_F(UserRepositoryPolicyTest, UpdateRefusesRootEditsByOthersAndRemovingTheLastManager)
{
    // Here manager is the only user with the isManager flag, so clearing it leaves the company
    // without one. The row with a second manager differs just in that and is accepted.
    const QList<AppUser> company{root, manager, member};
    const AppUser unmanaged = manager.copyWith({.isManager = false});
    // The "nobody" row passes root unchanged and is still refused: who acts matters, not whether
    // something differs.
    const struct {
        const char *name;
        QList<AppUser> users;
        std::optional<AppUser> actor;
        AppUser existing;
        AppUser updated;
        std::optional<UserEditBlockReason> refusal;
    } cases[] = {
        {"root edited by manager", company, manager, root, root.copyWith({.name = "X"}), UserEditBlockReason::CannotEditRoot},
        {"root edited by nobody", company, std::nullopt, root, root, UserEditBlockReason::CannotEditRoot},
        {"root edits self", company, root, root, root.copyWith({.name = "X"}), std::nullopt},
        {"last manager cleared", company, root, manager, unmanaged, UserEditBlockReason::CannotDeleteLastManager},
        {"one of two managers cleared", {root, manager, AppUser("m2", "Second", "m2@example.com").copyWith({.isManager = true}), member}, root, manager, unmanaged, std::nullopt},
        {"member edited", company, manager, member, member.copyWith({.name = "Y"}), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto refusal =
            guardRefusalOf([&] { UserRepositoryPolicy::guardUpdate(c.users, c.actor, c.existing, c.updated); });
        // Comparing optionals checks both whether the guard refused and for which reason.
        EXPECT_EQ(refusal, c.refusal) << c.name;
    }
}

TEST_F(UserRepositoryPolicyTest, UpdateReturnsTheMergedRecord)
{
    // The changed address is dropped and the stored one kept, even though root is acting. The new
    // manager flag is accepted and brings the full set of permissions with it.
    const AppUser updated = member.copyWith({.email = "other@example.com", .isManager = true});
    const AppUser stored = UserRepositoryPolicy::guardUpdate({root, manager, member}, root, member, updated);
    EXPECT_EQ(stored.email(), "u@example.com");
    EXPECT_EQ(UserFormPermissions::fromUser(stored), UserFormPermissions::allGranted());
}
