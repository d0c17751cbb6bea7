/*
 * Checks which notification preference categories a user may see, derived from the user's
 * permission flags and the root email. A parameterised test puts one user per row through the
 * list, single-key, any and count queries, so their answers have to agree with each other. A
 * second test counts categories that are both visible and switched on, and checks when the
 * settings are available.
 */
#include "features/notifications/utils/notification_preference_visibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorvalin;

namespace {

using Key = NotificationPreferenceKey;

const QString kVisibilityRootEmail = QStringLiteral("root@example.com");

struct VisibilityCase {
    std::string name;
    AppUserChanges flags;
    QString email;
    std::vector<Key> visible;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VisibilityCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const VisibilityCase &c, std::ostream *out)
{
    *out << c.name;
}

class NotificationPreferenceVisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

// The list comparison below is order-sensitive, so this has to follow the order in which
// visibleKeysFor returns the keys.
const std::vector<Key> kAllKeys = {Key::Orders, Key::OrderRevisions, Key::ProductionStages, Key::OrderCompletions};

} // namespace

TEST_P(NotificationPreferenceVisibilityTest, ShowsTheCategoriesTheFlagsAllowInKeyOrder)
{
    const VisibilityCase &c = GetParam();
    // A row without an email gets an ordinary address, so it cannot match the root email by
    // accident.
    const AppUser user = AppUser("u1", "Ayşe", c.email.isEmpty() ? QStringLiteral("a@x.com") : c.email).copyWith(c.flags);

    const QList<Key> keys = NotificationPreferenceVisibility::visibleKeysFor(user, kVisibilityRootEmail);
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), c.visible);
    for (const Key key : kAllKeys) {
        const bool expected = std::find(c.visible.begin(), c.visible.end(), key) != c.visible.end();
        EXPECT_EQ(NotificationPreferenceVisibility::isVisible(key, user, kVisibilityRootEmail), expected) << int(key);
    }
    EXPECT_EQ(NotificationPreferenceVisibility::hasAnyVisible(user, kVisibilityRootEmail), !c.visible.empty());
    EXPECT_EQ(NotificationPreferenceVisibility::isSettingsAvailableFor(user, false), false) << "never without the cloud";
    EXPECT_EQ(NotificationPreferenceVisibility::enabledVisibleCount(NotificationPreferences(), user, kVisibilityRootEmail),
              int(c.visible.size()))
        << "a missing document counts every visible category";
}

// Manager, root, view-all, create and approve flags open all four categories. Assembly and
// delivery opens revisions alone; production stages opens revisions, stages and completions. The
// root email matches despite outer spaces and capitals. The names become test name suffixes, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Users, NotificationPreferenceVisibilityTest,
    ::testing::Values(
        VisibilityCase{"NoFlags", {}, {}, {}},
        VisibilityCase{"AssemblyAndDeliveryOnly", {.enterAssemblyAndDelivery = true}, {}, {Key::OrderRevisions}},
        VisibilityCase{"ProductionStagesOnly", {.enterProductionStages = true}, {}, {Key::OrderRevisions, Key::ProductionStages, Key::OrderCompletions}},
        VisibilityCase{"Manager", {.isManager = true}, {}, kAllKeys},
        VisibilityCase{"RootFlag", {.isRoot = true}, {}, kAllKeys},
        VisibilityCase{"RootByEmail", {}, QStringLiteral(" Root@Example.com "), kAllKeys},
        VisibilityCase{"ViewAllRecords", {.viewAllRecords = true}, {}, kAllKeys},
        VisibilityCase{"CreateOrders", {.createOrders = true}, {}, kAllKeys},
        VisibilityCase{"ApproveOrders", {.approveOrders = true}, {}, kAllKeys},
        VisibilityCase{"QuotesAndFinancialOnly", {.viewFinancialRecords = true, .createQuotes = true}, {}, {}}),
    [](const ::testing::TestParamInfo<VisibilityCase> &info) { return info.param.name; });

TEST(NotificationPreferenceVisibilityCountTest, CountsOnlyVisibleCategoriesThatAreOn)
{
    const AppUser stages = AppUser("u1", "Ayşe", "a@x.com").copyWith({.enterProductionStages = true});
    const AppUser none = AppUser("u2", "Ali", "b@x.com");
    struct Row {
        NotificationPreferences preferences;
        int stagesCount;
    };
    // The stages user cannot see Orders, so switching the first preference off leaves 3, and
    // having just that one on gives 0. Switching off the second, a visible one, drops the count to
    // 2.
    const std::vector<Row> rows = {
        {NotificationPreferences(true, true, true, true), 3},
        {NotificationPreferences(true, false, true, true), 2},
        {NotificationPreferences(true, false, false, false), 0},
        {NotificationPreferences(false, true, true, true), 3},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(NotificationPreferenceVisibility::enabledVisibleCount(row.preferences, stages, kVisibilityRootEmail), row.stagesCount);
        EXPECT_EQ(NotificationPreferenceVisibility::enabledVisibleCount(row.preferences, none, kVisibilityRootEmail), 0);
    }
    // With the cloud on, availability still needs a visible category: a manager has all four, the
    // user without flags has none.
    EXPECT_TRUE(NotificationPreferenceVisibility::isSettingsAvailableFor(AppUser("u3", "A", "c@x.com").copyWith({.isManager = true}), true));
    EXPECT_FALSE(NotificationPreferenceVisibility::isSettingsAvailableFor(none, true));
}
