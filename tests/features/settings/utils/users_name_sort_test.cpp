/*
 * Checks the order of the user list and the badges derived from a user's rights. The sort results
 * are reduced to ids, so a row compares order and nothing else; the badges are compared by label
 * key, with a few colours checked separately.
 */
#include "features/settings/utils/users_name_sort.h"

#include "features/settings/constants/users_constants.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// Users built without an e-mail share the same one, so their order comes from the name alone.
AppUser member(const char *id, const char *name, const char *email = "x@y.co")
{
    return AppUser(QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(email));
}

QStringList idsOf(const QList<AppUser> &users)
{
    QStringList ids;
    for (const AppUser &user : users)
        ids.append(user.id());
    return ids;
}

TEST(UsersNameSortTest, TheCurrentUserFirstThenTheTurkishAlphabetThenTheEmail)
{
    // Case is folded before letters are compared: "can" goes before "Cem" because a precedes e,
    // and "ilker" before "İpek" because l precedes p.
    const struct {
        const char *name;
        QList<AppUser> users;
        std::optional<AppUser> current;
        QStringList order;
    } cases[] = {
        {"Ç after every C, whatever the case",
         {member("ç", "çağla"), member("c2", "Cem"), member("c1", "can"), member("d", "Deniz")},
         std::nullopt,
         {"c1", "c2", "ç", "d"}},
        {"a capital I is ı, before i; a capital İ is i",
         {member("i", "İpek"), member("ı", "Işık"), member("i2", "ilker")},
         std::nullopt,
         {"ı", "i2", "i"}},
        {"equal names by e-mail",
         {member("b", "Ayşe Kaya", "b@x.co"), member("a", "ayşe kaya", "a@x.co")},
         std::nullopt,
         {"a", "b"}},
        {"the signed-in user first",
         {member("a", "Ali"), member("z", "Zeynep"), member("m", "Mert")},
         member("z", "Zeynep"),
         {"z", "a", "m"}},
        {"nobody", {}, member("z", "Zeynep"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<AppUser> input = c.users;
        // The current user is moved to the front only when the list holds that user: Zeynep goes
        // before Ali, but an empty list stays empty.
        EXPECT_EQ(idsOf(sortUsersByName(input, c.current)), c.order);
        EXPECT_EQ(idsOf(input), idsOf(c.users)) << "the input stays as it is";
    }
    // The sign gives the order and 0 means equal. In the last line the ids "a" and "b" differ, yet
    // the result is 0, so ids don't break a tie and the e-mail is compared without regard to case.
    EXPECT_LT(compareUsersByName(member("a", "Cem"), member("b", "Çelik")), 0);
    EXPECT_GT(compareUsersByName(member("a", "Ada", "b@x.co"), member("b", "ada", "a@x.co")), 0);
    EXPECT_EQ(compareUsersByName(member("a", "Ada", "a@x.co"), member("b", "ADA", "A@X.CO")), 0);
}

TEST(UsersConstantsTest, BadgesFollowRootThenManagerThenEachPermission)
{
    using Badge = UsersConstants::Badge;
    // Has no rights of its own, so the badges of each row come from the flags that the row sets.
    const AppUser plain = member("p", "Pınar");
    // Root hides the manager badge, and manager hides the badges of single permissions: with
    // isRoot, isManager and createQuotes set, badge_root is the only one. Without either, each
    // permission adds one badge in a fixed order.
    const struct {
        const char *name;
        AppUser user;
        QStringList keys;
    } cases[] = {
        {"root, also a manager", plain.copyWith({.isRoot = true, .isManager = true, .createQuotes = true}), {"badge_root"}},
        {"manager", plain.copyWith({.isManager = true, .viewAllRecords = true}), {"badge_manager"}},
        {"no permission", plain, {}},
        {"every permission, in order",
         plain.copyWith({.viewAllRecords = true,
                         .viewFinancialRecords = true,
                         .createQuotes = true,
                         .createOrders = true,
                         .approveOrders = true,
                         .enterProductionStages = true,
                         .enterAssemblyAndDelivery = true}),
         {"badge_view_all", "badge_view_financial", "badge_quotes", "badge_orders", "badge_approve", "badge_production", "badge_assembly"}},
        {"two of them", plain.copyWith({.createOrders = true, .enterAssemblyAndDelivery = true}), {"badge_orders", "badge_assembly"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList keys;
        for (const Badge &badge : UsersConstants::badgesFor(c.user))
            keys.append(badge.labelKey);
        EXPECT_EQ(keys, c.keys);
    }
    // front() needs at least one badge, which isRoot or createOrders supplies by itself.
    EXPECT_EQ(UsersConstants::badgesFor(plain.copyWith({.isRoot = true})).front().color, QColor(0x7C3AED));
    EXPECT_EQ(UsersConstants::badgesFor(plain.copyWith({.createOrders = true})).front().color, QColor(0xFFC107));
    // QColor stores the alpha value in integer steps, so 0.55 can't be expected exactly.
    EXPECT_NEAR(UsersConstants::inactiveBadgeBackground(true).alphaF(), 0.55, 0.01);
    EXPECT_EQ(UsersConstants::inactiveBadgeBackground(false), QColor(0xFEE2E2));
}

} // namespace
} // namespace quorvalin
