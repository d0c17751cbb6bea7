/*
 * Checks the permission flags behind a user form: how one switch moves others, how flags are read
 * from a user and put into a new one, how they compare and what the form shows of them.
 * Combinations are written as strings of 0 and 1, which one helper turns into flags and another
 * turns back. Both follow the catalogue's entry order, and the last case ties that order to the
 * enum's values.
 */
#include "features/settings/models/user_form_permissions.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

using Flag = UserPermissionFlag;

// Flags written as eight letters in form order, "1" on and "0" off, so a table row reads at once.
UserFormPermissions permissionsFrom(const char *bits)
{
    UserFormPermissions value;
    const QList<UserPermissionEntry> &entries = UserPermissionCatalogue::entries();
    // bits is indexed once for each catalogue entry, so it must have at least that many
    // characters.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (bits[i] == '1') {
            // copyWith sets one flag and leaves the others alone. withSwitch would not do here:
            // switching on ViewFinancialRecords also switches on ViewAllRecords, so a broken
            // combination such as "00101000" could not be built.
            switch (entries[i].flag) {
            case Flag::IsManager: value = value.copyWith({.isManager = true}); break;
            case Flag::ViewAllRecords: value = value.copyWith({.viewAllRecords = true}); break;
            case Flag::ViewFinancialRecords: value = value.copyWith({.viewFinancialRecords = true}); break;
            case Flag::CreateQuotes: value = value.copyWith({.createQuotes = true}); break;
            case Flag::CreateOrders: value = value.copyWith({.createOrders = true}); break;
            case Flag::ApproveOrders: value = value.copyWith({.approveOrders = true}); break;
            case Flag::EnterProductionStages: value = value.copyWith({.enterProductionStages = true}); break;
            case Flag::EnterAssemblyAndDelivery: value = value.copyWith({.enterAssemblyAndDelivery = true}); break;
            }
        }
    }
    return value;
}

// The inverse of permissionsFrom. It walks the same entries, so its result can be compared
// directly with the strings in the table.
std::string permissionBitsOf(const UserFormPermissions &value)
{
    std::string bits;
    for (const UserPermissionEntry &entry : UserPermissionCatalogue::entries())
        bits += value.flag(entry.flag) ? '1' : '0';
    return bits;
}

} // namespace

TEST(UserFormPermissionsTest, SwitchRulesKeepTheTwoImplications)
{
    // Financial records need viewAll, and orders need quotes. Switching on the dependent flag
    // brings its base along, and switching off the base clears the dependent one, but not the
    // other way round. Manager on grants all eight flags, while manager off clears only itself:
    // "11111111" becomes "01111111".
    const struct {
        const char *before;
        Flag flag;
        bool on;
        const char *after;
    } cases[] = {
        // manager, viewAll, financial, quotes, orders, approve, production, assembly
        {"00000000", Flag::IsManager, true, "11111111"},
        {"11111111", Flag::IsManager, false, "01111111"},
        {"00000000", Flag::ViewAllRecords, true, "01000000"},
        {"01100000", Flag::ViewAllRecords, false, "00000000"},
        {"00000000", Flag::ViewFinancialRecords, true, "01100000"},
        {"01100000", Flag::ViewFinancialRecords, false, "01000000"},
        {"00000000", Flag::CreateQuotes, true, "00010000"},
        {"00011000", Flag::CreateQuotes, false, "00000000"},
        {"00000000", Flag::CreateOrders, true, "00011000"},
        {"00011000", Flag::CreateOrders, false, "00010000"},
        {"00000000", Flag::ApproveOrders, true, "00000100"},
        {"00000111", Flag::EnterProductionStages, false, "00000101"},
        {"00000000", Flag::EnterAssemblyAndDelivery, true, "00000001"},
        // A loaded record breaking an implication stays as it is until a flag of the pair moves.
        {"00101000", Flag::ApproveOrders, true, "00101100"},
    };
    for (const auto &c : cases) {
        const UserFormPermissions after = permissionsFrom(c.before).withSwitch(c.flag, c.on);
        EXPECT_EQ(permissionBitsOf(after), c.after) << c.before << " flag " << int(c.flag) << " " << c.on;
    }
}

TEST(UserFormPermissionsTest, ReadsUsersAndBuildsRecords)
{
    EXPECT_EQ(UserFormPermissions::fromUser(std::nullopt), UserFormPermissions());
    EXPECT_EQ(UserFormPermissions::fromUser(AppUser("1", "n", "e")), UserFormPermissions());

    // The user has financial records without viewAll, and reading does not repair that: the result
    // is "00100010". The root mark has no place among the eight flags.
    const AppUser user = AppUser("1", "n", "e").copyWith({.isRoot = true, .viewFinancialRecords = true, .enterProductionStages = true});
    const UserFormPermissions read = UserFormPermissions::fromUser(user);
    EXPECT_EQ(permissionBitsOf(read), "00100010");

    // Whether the new user is root comes from the arguments and not from the user read above, who
    // was root. Switching manager on first is what makes the last check expect all flags.
    const AppUser built = read.withManager(true).toAppUser("9", "Nine", "nine@x.com", QString("https://x.com/p.jpg"), std::nullopt, false, true);
    EXPECT_EQ(built.id(), "9");
    EXPECT_EQ(built.email(), "nine@x.com");
    EXPECT_EQ(built.profilePhotoUrl(), QString("https://x.com/p.jpg"));
    EXPECT_FALSE(built.profilePhotoBase64());
    EXPECT_FALSE(built.isRoot());
    EXPECT_TRUE(built.mustChangePassword());
    EXPECT_EQ(UserFormPermissions::fromUser(built), UserFormPermissions::allGranted());
}

TEST(UserFormPermissionsTest, EqualityFollowsTheFlagsWhateverSwitchesMadeThem)
{
    // Switching orders on brings quotes along, so both routes end with the same two flags.
    const UserFormPermissions viaOrders = UserFormPermissions().withCreateOrders(true);
    const UserFormPermissions viaQuotesThenOrders = UserFormPermissions().withCreateQuotes(true).withCreateOrders(true);
    EXPECT_EQ(viaOrders, viaQuotesThenOrders);
    EXPECT_NE(viaOrders, UserFormPermissions().withCreateQuotes(true));
}

TEST(UserFormPermissionsTest, ManagerShowsOnlyItsSwitchAndTheSummaryCountsShownSwitches)
{
    // The summary is the number of flags on over the number of switches shown. A manager sees one
    // switch, hence "1 / 1". Switching manager off again leaves the other seven on, hence "7 / 8",
    // and financial records count as two because viewAll comes along.
    const struct {
        UserFormPermissions value;
        const char *summary;
        qsizetype shownGroups;
    } cases[] = {
        {UserFormPermissions(), "0 / 8", 4},
        {UserFormPermissions().withManager(true), "1 / 1", 1},
        {UserFormPermissions().withManager(true).withManager(false), "7 / 8", 4},
        {UserFormPermissions().withViewFinancialRecords(true), "2 / 8", 4},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.summaryText(), c.summary);
        EXPECT_EQ(c.value.visibleGroups().size(), c.shownGroups) << c.summary;
    }
    EXPECT_EQ(UserFormPermissions().withManager(true).visibleFlags(), QList<Flag>{Flag::IsManager});
    EXPECT_EQ(UserFormPermissions().visibleFlags().size(), 8);
}

TEST(UserFormPermissionsTest, CatalogueListsEveryFlagOnceInFormOrder)
{
    const QList<UserPermissionEntry> &entries = UserPermissionCatalogue::entries();
    // An ASSERT, because the loop below and the bit strings of the other cases rely on exactly
    // eight entries.
    ASSERT_EQ(entries.size(), 8);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Each flag's numeric value equals its position in the catalogue, so a new flag has to be
        // added at the same place in both.
        EXPECT_EQ(int(entries[i].flag), int(i));
        EXPECT_EQ(entries[i].descriptionKey, entries[i].labelKey + "_desc");
    }
    EXPECT_EQ(UserPermissionCatalogue::entryFor(Flag::EnterAssemblyAndDelivery).labelKey, "role_enter_assembly");

    QList<Flag> grouped;
    QStringList titles;
    for (const UserPermissionGroup &group : UserPermissionCatalogue::groups()) {
        grouped.append(group.flags);
        titles.append(group.titleKey);
    }
    // Joining the groups must give the switches of an empty form in the same order, so a group
    // that loses or reorders a flag fails here.
    EXPECT_EQ(grouped, UserFormPermissions().visibleFlags());
    EXPECT_EQ(titles, (QStringList{"user_permission_group_management", "user_permission_group_viewing", "user_permission_group_sales",
                                   "user_permission_group_field"}));
}
