/*
 * Runs the deletion policy over a table of member lists and checks which scope it answers and how
 * many other members it counts. A member with the root flag gets the Tenant scope and the number
 * of listed members besides itself; a manager or a plain member gets the Personal scope, even when
 * no members were read. The policy is a static function over plain values, so the cases need no
 * store, cloud or clock.
 */
#include "features/account_deletion/services/account_deletion_policy.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

AppUser deletionMember(const char *id, bool isRoot = false, bool isManager = false)
{
    return AppUser(QString::fromLatin1(id), QStringLiteral("Name"), QString::fromLatin1(id) + QStringLiteral("@x.com"))
        .copyWith({.isRoot = isRoot, .isManager = isManager});
}

} // namespace

TEST(AccountDeletionPolicy, TheRootDeletesTheOrganisationWithEveryOtherMemberAndOthersOnlyThemselves)
{
    const AppUser root = deletionMember("root", true);
    const AppUser manager = deletionMember("manager", false, true);
    const AppUser plain = deletionMember("plain");
    const AppUser other = deletionMember("other");
    // The count leaves the root out by looking for it, not by taking one off the list size:
    // {manager, plain} without the root gives 2, and {root, root, plain} gives 1.
    const struct {
        const char *name;
        std::vector<AppUser> members;
        AppUser member;
        AccountDeletionEligibility expected;
    } cases[] = {
        {"root with three others", {root, manager, plain, other}, root, AccountDeletionEligibility::allowed(AccountDeletionScope::Tenant, 3)},
        {"root alone", {root}, root, AccountDeletionEligibility::allowed(AccountDeletionScope::Tenant, 0)},
        {"root the store does not list", {manager, plain}, root, AccountDeletionEligibility::allowed(AccountDeletionScope::Tenant, 2)},
        {"root listed twice", {root, root, plain}, root, AccountDeletionEligibility::allowed(AccountDeletionScope::Tenant, 1)},
        {"a manager", {root, manager, plain}, manager, AccountDeletionEligibility::allowed(AccountDeletionScope::Personal)},
        {"a member", {root, manager, plain}, plain, AccountDeletionEligibility::allowed(AccountDeletionScope::Personal)},
        {"no members read", {}, plain, AccountDeletionEligibility::allowed(AccountDeletionScope::Personal)},
        // The raw flag decides: the root address alone makes no root here.
        {"the root address without the flag", {root}, AppUser("x", "X", "root@x.com"),
         AccountDeletionEligibility::allowed(AccountDeletionScope::Personal)},
    };
    for (const auto &c : cases) {
        const AccountDeletionEligibility eligibility = AccountDeletionPolicy::evaluate(c.members, c.member);
        EXPECT_EQ(eligibility.scope(), c.expected.scope()) << c.name;
        EXPECT_EQ(eligibility.otherTenantUserCount(), c.expected.otherTenantUserCount()) << c.name;
    }
}
