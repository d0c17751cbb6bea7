/*
 * Pins who counts as a root user, whom a viewer sees, what an actor may change on a target, and
 * what is finally stored when an edit is saved. The questions about rights only answer yes or no,
 * while applyUpdateGuards merges an edited record with the stored one and holds back the changes
 * the actor may not make. The fixture sets the root address for the length of a test, and the
 * policy calls that take no address depend on it.
 */
#include "core/utils/user_edit_policy.h"
#include "features/auth/root_user_email_scope.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// A company with the root user known only by address, a flagged root, two managers and members.
class UserEditPolicyTest : public ::testing::Test {
protected:
    // rootByEmail carries no flag and is root only while this setting is in force. Its blanks and
    // capitals make the tests below depend on normalisation as well.
    test::RootUserEmailScope rootScope{QStringLiteral("root@example.com")};
    const AppUser rootByEmail = AppUser("r", "Root", "  ROOT@Example.com ");
    const AppUser rootByFlag = AppUser("f", "Flagged", "flag@example.com").copyWith({.isRoot = true});
    const AppUser manager = AppUser("m", "Manager", "m@example.com").copyWith({.isManager = true});
    const AppUser manager2 = AppUser("m2", "Manager 2", "m2@example.com").copyWith({.isManager = true});
    // This member starts with one permission, so a test can tell a cleared flag from one that was
    // never set.
    const AppUser member = AppUser("u", "Member", "u@example.com").copyWith({.createQuotes = true});
    const AppUser member2 = AppUser("u2", "Member 2", "u2@example.com");
};

// Keeps the ids as a list, so the comparisons check order as well as membership.
QStringList policyIdsOf(const QList<AppUser> &users)
{
    QStringList ids;
    for (const AppUser &user : users)
        ids.append(user.id());
    return ids;
}

} // namespace

TEST_F(UserEditPolicyTest, RootUserIsTheFlagOrTheNormalisedRootAddress)
{
    // Two rules stand out in these rows. Letter case is folded without Turkish rules, so "ISIL"
    // equals "isil" but "ısıl" does not. A setting that is blank after trimming matches nobody, or
    // each user without an address would become root; the flag still counts in that case.
    const struct {
        const char *name;
        QString setting;
        AppUser user;
        bool root;
    } cases[] = {
        {"address up to case and blanks", "root@example.com", AppUser("1", "n", " Root@EXAMPLE.com\t"), true},
        {"setting with blanks and capitals", "  ROOT@example.COM ", AppUser("1", "n", "root@example.com"), true},
        {"flag alone", "root@example.com", AppUser("1", "n", "x@example.com").copyWith({.isRoot = true}), true},
        {"other address", "root@example.com", AppUser("1", "n", "x@example.com"), false},
        {"dotless i does not match i", "isil@example.com", AppUser("1", "n", QString::fromUtf8("ısıl@example.com")), false},
        {"capital I matches i", "isil@example.com", AppUser("1", "n", "ISIL@example.com"), true},
        {"empty setting, empty address", "", AppUser("1", "n", ""), false},
        {"blank setting, blank address", "  ", AppUser("1", "n", "   "), false},
        {"empty setting, flag", "", AppUser("1", "n", "").copyWith({.isRoot = true}), true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(UserEditPolicy::isRootUser(c.user, c.setting), c.root) << c.name;
        // Replaces the fixture's address for this iteration, so the overload that reads the
        // setting is held to the same answer as the one that receives it.
        const test::RootUserEmailScope scope(c.setting);
        EXPECT_EQ(UserEditPolicy::isRootUser(c.user), c.root) << c.name;
    }
}

TEST_F(UserEditPolicyTest, HidesRootUsersFromEveryoneButARootViewer)
{
    // Roots are mixed in between the others to show that filtering keeps the order of the rest. A
    // missing viewer is treated like one who is not root.
    const QList<AppUser> all{member, rootByEmail, manager, rootByFlag, member2};
    EXPECT_EQ(policyIdsOf(UserEditPolicy::usersVisibleTo(std::nullopt, all)), (QStringList{"u", "m", "u2"}));
    EXPECT_EQ(policyIdsOf(UserEditPolicy::usersVisibleTo(manager, all)), (QStringList{"u", "m", "u2"}));
    EXPECT_EQ(policyIdsOf(UserEditPolicy::usersVisibleTo(rootByEmail, all)), (QStringList{"u", "r", "m", "f", "u2"}));
}

TEST_F(UserEditPolicyTest, DecidesWhoMayEditWhom)
{
    const std::optional<AppUser> none;
    // Opening the editor is the widest right: without an actor a member's editor opens, yet
    // nothing in it may be changed. Nobody changes their own permissions or revokes their own
    // session, and a root user is closed to everyone else, even to another root. Between two
    // managers, renaming and revoking are allowed but permissions are not. A member may set
    // another member's permissions but cannot end that member's session.
    const struct {
        const char *name;
        std::optional<AppUser> actor;
        AppUser target;
        bool openEditor, editName, editPermissions, revokeSession;
    } cases[] = {
        {"no actor, member", none, member, true, false, false, false},
        {"no actor, root", none, rootByEmail, false, false, false, false},
        {"root on manager", rootByEmail, manager, true, true, true, true},
        {"root on member", rootByEmail, member, true, true, true, true},
        {"root on self", rootByEmail, rootByEmail, true, true, false, false},
        {"root on the other root", rootByEmail, rootByFlag, false, false, false, false},
        {"manager on manager", manager, manager2, true, true, false, true},
        {"manager on member", manager, member, true, true, true, true},
        {"manager on self", manager, manager, true, true, false, false},
        {"manager on root", manager, rootByEmail, false, false, false, false},
        {"member on member", member, member2, true, true, true, false},
        {"member on manager", member, manager, true, true, false, false},
        {"member on self", member, member, true, true, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(UserEditPolicy::canOpenEditor(c.actor, c.target), c.openEditor) << c.name;
        EXPECT_EQ(UserEditPolicy::canEditName(c.actor, c.target), c.editName) << c.name;
        EXPECT_EQ(UserEditPolicy::canEditPermissions(c.actor, c.target), c.editPermissions) << c.name;
        EXPECT_EQ(UserEditPolicy::canRevokeSession(c.actor, c.target), c.revokeSession) << c.name;
    }
    EXPECT_FALSE(UserEditPolicy::canShareConfiguratorPrice(std::nullopt));
    EXPECT_FALSE(UserEditPolicy::canShareConfiguratorPrice(member));
    EXPECT_TRUE(UserEditPolicy::canShareConfiguratorPrice(manager));
    EXPECT_TRUE(UserEditPolicy::canShareConfiguratorPrice(rootByEmail));
}

TEST_F(UserEditPolicyTest, LastManagerRuleCountsTheCompanysManagers)
{
    // Stands for the form after the manager box was cleared; the other starts from the same user
    // and leaves it set.
    const UserFormPermissions cleared = UserFormPermissions::fromUser(manager).withManager(false);
    const UserFormPermissions kept = UserFormPermissions::fromUser(manager);
    // The answer is yes only when the target is a manager now, the form clears that, and no other
    // manager is in the list. With manager2 present one remains, and a target who is no manager
    // takes nothing away even if the list has none.
    EXPECT_FALSE(UserEditPolicy::wouldRemoveLastManager({manager, manager2, member}, cleared, manager));
    EXPECT_TRUE(UserEditPolicy::wouldRemoveLastManager({manager, member}, cleared, manager));
    EXPECT_FALSE(UserEditPolicy::wouldRemoveLastManager({manager, member}, kept, manager));
    EXPECT_FALSE(UserEditPolicy::wouldRemoveLastManager({member}, UserFormPermissions(), member));
}

TEST_F(UserEditPolicyTest, SelfEditKeepsEverythingButTrimmedNameAndPhoto)
{
    // The photo and the password flag are set here so that the edit below has something to remove:
    // the first may go, the second must survive.
    const AppUser stored = member.copyWith({.profilePhotoBase64 = "QUJD", .mustChangePassword = true});
    const AppUser edited = stored.copyWith({.name = "  New Name ",
                                            .email = "changed@example.com",
                                            .profilePhotoBase64 = std::nullopt,
                                            .isRoot = true,
                                            .isManager = true,
                                            .mustChangePassword = false});
    // The arguments are actor, edited record and stored record. Actor and stored record are the
    // same user here, which makes this a self-edit.
    const AppUser merged = UserEditPolicy::applyUpdateGuards(stored, edited, stored);

    // Comparing the whole JSON also catches a change in a field this test does not name. A removed
    // photo stays in the record as null and its key does not disappear.
    CloudMap expected = stored.toJson();
    expected.insert("name", "New Name");
    expected.insert("profilePhotoBase64", nullptr);
    EXPECT_EQ(merged.toJson(), expected);
}

TEST_F(UserEditPolicyTest, OtherEditTakesFlagsOnlyWhereAllowedAndKeepsStoredIdentity)
{
    // Built from a new user, not from member, so createQuotes is unset here although the stored
    // record has it. That difference is what the manager's edit clears below.
    const AppUser edited = AppUser("u", "  Renamed ", "changed@example.com")
                               .copyWith({.profilePhotoUrl = "https://cdn.example.com/p.jpg",
                                          .isRoot = true,
                                          .viewAllRecords = true,
                                          .approveOrders = true,
                                          .mustChangePassword = true});

    const AppUser byManager = UserEditPolicy::applyUpdateGuards(manager, edited, member);
    EXPECT_EQ(byManager.name(), "  Renamed "); // only a self-edit trims
    EXPECT_EQ(byManager.email(), member.email());
    // Root status and the demand for a new password come from the stored record, whatever the form
    // says and even though a manager is acting.
    EXPECT_FALSE(byManager.isRoot());
    EXPECT_FALSE(byManager.mustChangePassword());
    EXPECT_TRUE(byManager.viewAllRecords());
    EXPECT_TRUE(byManager.approveOrders());
    EXPECT_FALSE(byManager.createQuotes()); // the form cleared it and the manager may
    EXPECT_EQ(byManager.profilePhotoUrl(), edited.profilePhotoUrl());

    // A member editing a manager may rename but not re-permission.
    const AppUser managerEdited = manager.copyWith({.name = "Renamed", .isManager = false, .viewAllRecords = false});
    const AppUser byMember = UserEditPolicy::applyUpdateGuards(member, managerEdited, manager);
    EXPECT_EQ(byMember.name(), "Renamed");
    EXPECT_TRUE(byMember.isManager());
    // The fixture's manager sets nothing but isManager, so this permission goes with the role.
    EXPECT_TRUE(byMember.viewAllRecords());

    // The root user edited by somebody else stays as stored.
    EXPECT_EQ(UserEditPolicy::applyUpdateGuards(manager, edited, rootByEmail).toJson(), rootByEmail.toJson());

    // A form record carrying another id never takes over another member's record.
    const AppUser foreign = AppUser("m2", "Hijack", "x@example.com");
    // The id comes from the stored record, even when the actor is root.
    EXPECT_EQ(UserEditPolicy::applyUpdateGuards(rootByEmail, foreign, member).id(), "u");
}

TEST_F(UserEditPolicyTest, ManagerSavedWithClearedFlagsHoldsAllSeven)
{
    // The form asks for a manager without createOrders. The role wins: saving grants the full set,
    // so no manager is stored with a permission missing.
    const AppUser edited = member2.copyWith({.isManager = true, .createOrders = false});
    const AppUser merged = UserEditPolicy::applyUpdateGuards(rootByEmail, edited, member2);
    EXPECT_EQ(UserFormPermissions::fromUser(merged), UserFormPermissions::allGranted());
    // Completing the set applies to managers only; an ordinary member passes through unchanged.
    EXPECT_EQ(UserEditPolicy::withManagerPermissions(member).toJson(), member.toJson());
}
