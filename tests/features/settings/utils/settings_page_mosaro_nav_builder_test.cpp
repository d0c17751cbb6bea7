#include "features/settings/utils/settings_page_mosaro_nav_builder.h"

#include "features/settings/services/settings_pane_registry.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

constexpr SettingsPane kAllPanes[]{SettingsPane::Parameters,    SettingsPane::RawMaterials, SettingsPane::Services,
                                   SettingsPane::CompanyProfile, SettingsPane::ArchiveEmail, SettingsPane::Notifications,
                                   SettingsPane::Profile,        SettingsPane::Users,        SettingsPane::Announcements,
                                   SettingsPane::Accessibility,  SettingsPane::About};

SettingsPaneRegistry everyPageRegistered()
{
    SettingsPaneRegistry registry;
    for (SettingsPane pane : kAllPanes)
        registry.add(pane, SettingsPaneRegistration::page(QStringLiteral("Page%1.qml").arg(int(pane))));
    return registry;
}

SettingsMenuContext contextOf(bool signedIn, bool cloud, bool manager, bool root)
{
    SettingsMenuContext context;
    if (signedIn)
        context.user = AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("ayse@example.com"));
    context.cloudAvailable = cloud;
    context.isManager = manager;
    context.isRootUser = root;
    return context;
}

using Menu = std::vector<std::pair<QString, QStringList>>;

Menu labelsOf(const std::vector<SettingsMenuSection> &sections)
{
    Menu menu;
    for (const SettingsMenuSection &section : sections) {
        QStringList labels;
        for (const SettingsMenuRow &row : section.rows)
            labels << row.labelKey;
        menu.emplace_back(section.labelKey, labels);
    }
    return menu;
}

const QStringList kApplicationRows{"is_dark_theme", "app_language", "accessibility_title", "about_title"};

TEST(SettingsPageMosaroNavBuilder, MenuRowsPerRole)
{
    struct Case {
        const char *name;
        SettingsMenuContext context;
        Menu menu;
    };
    const std::vector<Case> cases{
        {"plain user",
         contextOf(true, true, false, false),
         {{"settings_section_company", {"notifications_title"}},
          {"settings_section_team", {"users_title", "settings_announcements"}},
          {"settings_section_application", kApplicationRows}}},
        {"manager",
         contextOf(true, true, true, false),
         {{"settings_section_price_and_production", {"parameters_title", "raw_materials_title", "services_title"}},
          {"settings_section_company", {"offer_company_profile_title", "notifications_title"}},
          {"settings_section_team", {"users_title", "settings_announcements"}},
          {"settings_section_application", kApplicationRows}}},
        {"root manager",
         contextOf(true, true, true, true),
         {{"settings_section_price_and_production", {"parameters_title", "raw_materials_title", "services_title"}},
          {"settings_section_company", {"offer_company_profile_title", "offer_archive_email_title", "notifications_title"}},
          {"settings_section_team", {"users_title", "settings_announcements"}},
          {"settings_section_application", kApplicationRows}}},
        // The root address without the manager flag opens nothing of the company.
        {"root without the manager flag",
         contextOf(true, true, false, true),
         {{"settings_section_company", {"notifications_title"}},
          {"settings_section_team", {"users_title", "settings_announcements"}},
          {"settings_section_application", kApplicationRows}}},
        {"no cloud, manager flag",
         contextOf(false, false, true, false),
         {{"settings_section_price_and_production", {"parameters_title", "raw_materials_title", "services_title"}},
          {"settings_section_company", {"offer_company_profile_title"}},
          {"settings_section_team", {"users_title"}},
          {"settings_section_application", kApplicationRows}}},
        {"no cloud, no manager flag", contextOf(false, false, false, false), {{"settings_section_application", kApplicationRows}}},
    };
    const SettingsPaneRegistry registry = everyPageRegistered();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(labelsOf(SettingsPageMosaroNavBuilder::sections(c.context, {}, registry, false, std::nullopt)), c.menu);
    }
}

TEST(SettingsPageMosaroNavBuilder, UsersOpenReadOnlyWithoutTheManagerFlag)
{
    const SettingsPaneRegistry registry = everyPageRegistered();
    for (const bool manager : {false, true}) {
        const auto sections = SettingsPageMosaroNavBuilder::sections(contextOf(true, true, manager, false), {}, registry, manager, std::nullopt);
        for (const SettingsMenuSection &section : sections) {
            for (const SettingsMenuRow &row : section.rows) {
                const bool usersRow = row.labelKey == QLatin1String("users_title");
                EXPECT_EQ(row.readOnly, usersRow && !manager) << row.labelKey.toStdString();
            }
        }
    }
}

TEST(SettingsPageMosaroNavBuilder, PanesAndSelectionOnlyInAMultiPaneWindow)
{
    const SettingsPaneRegistry registry = everyPageRegistered();
    const SettingsMenuContext manager = contextOf(true, true, true, false);
    for (const bool multiPane : {false, true}) {
        SCOPED_TRACE(multiPane);
        const auto sections = SettingsPageMosaroNavBuilder::sections(manager, {}, registry, multiPane, SettingsPane::Users);
        int selected = 0;
        for (const SettingsMenuSection &section : sections) {
            for (const SettingsMenuRow &row : section.rows) {
                selected += row.selected ? 1 : 0;
                if (row.kind != SettingsMenuRow::Kind::Page) {
                    // Pickers open their sheet in every layout.
                    EXPECT_FALSE(row.pane.has_value());
                    continue;
                }
                EXPECT_EQ(row.pane.has_value(), multiPane);
                EXPECT_FALSE(row.pageSource.isEmpty());
                EXPECT_EQ(row.selected, multiPane && row.labelKey == QLatin1String("users_title")) << row.labelKey.toStdString();
            }
        }
        EXPECT_EQ(selected, multiPane ? 1 : 0);
    }
}

TEST(SettingsPageMosaroNavBuilder, RegisteredPagesBringTheirRowsRulesAndValues)
{
    const SettingsMenuContext plainUser = contextOf(true, true, false, false);
    SettingsPaneRegistry registry;
    // Nothing registered: only the pickers.
    EXPECT_EQ(labelsOf(SettingsPageMosaroNavBuilder::sections(plainUser, {}, registry, false, std::nullopt)),
              (Menu{{"settings_section_application", {"is_dark_theme", "app_language"}}}));

    SettingsPaneRegistration notifications = SettingsPaneRegistration::page(QStringLiteral("Notifications.qml"));
    notifications.isOffered = [](const SettingsMenuContext &) { return false; };
    registry.add(SettingsPane::Notifications, notifications);
    EXPECT_FALSE(SettingsPageMosaroNavBuilder::offersPane(SettingsPane::Notifications, plainUser, registry));
    notifications.isOffered = [](const SettingsMenuContext &) { return true; };
    notifications.value = [](const SettingsMenuContext &) { return std::optional<QString>(QStringLiteral("2 active")); };
    registry.add(SettingsPane::Notifications, notifications);
    const auto sections = SettingsPageMosaroNavBuilder::sections(plainUser, {}, registry, false, std::nullopt);
    ASSERT_EQ(sections.front().labelKey, "settings_section_company");
    EXPECT_EQ(sections.front().rows.front().value, QStringLiteral("2 active"));
    EXPECT_TRUE(SettingsPageMosaroNavBuilder::offersPane(SettingsPane::Notifications, plainUser, registry));
    // The menu's own rule still applies: without the cloud the row goes.
    EXPECT_FALSE(SettingsPageMosaroNavBuilder::offersPane(SettingsPane::Notifications, contextOf(false, false, false, false), registry));
}

TEST(SettingsPageMosaroNavBuilder, OffersAPaneOnlyWhileItsRowIsOffered)
{
    const SettingsPaneRegistry registry = everyPageRegistered();
    struct Case {
        const char *name;
        SettingsPane pane;
        SettingsMenuContext context;
        bool offered;
    };
    const std::vector<Case> cases{
        {"archive e-mail to the root manager", SettingsPane::ArchiveEmail, contextOf(true, true, true, true), true},
        {"archive e-mail to a manager who is not root", SettingsPane::ArchiveEmail, contextOf(true, true, true, false), false},
        {"parameters after the manager flag went", SettingsPane::Parameters, contextOf(true, true, false, false), false},
        {"profile while signed in", SettingsPane::Profile, contextOf(true, true, false, false), true},
        {"profile without a user", SettingsPane::Profile, contextOf(false, false, true, false), false},
        {"about to everybody", SettingsPane::About, contextOf(false, false, false, false), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SettingsPageMosaroNavBuilder::offersPane(c.pane, c.context, registry), c.offered) << c.name;
}

TEST(SettingsPageNavBuilder, AdministrationEntries)
{
    const auto labels = [](const std::vector<SettingsNavLinkEntry> &entries) {
        QStringList out;
        for (const SettingsNavLinkEntry &entry : entries)
            out << entry.labelKey + (entry.readOnly ? QStringLiteral(" (read)") : QString());
        return out;
    };
    EXPECT_EQ(labels(SettingsPageNavBuilder::administrationEntries(contextOf(true, true, true, true))),
              (QStringList{"users_title", "parameters_title", "raw_materials_title", "services_title", "offer_company_profile_title",
                           "offer_archive_email_title"}));
    EXPECT_EQ(labels(SettingsPageNavBuilder::administrationEntries(contextOf(true, true, true, false))).size(), 5);
    EXPECT_EQ(labels(SettingsPageNavBuilder::administrationEntries(contextOf(true, true, false, false))), QStringList{"users_title (read)"});
    EXPECT_TRUE(SettingsPageNavBuilder::administrationEntries(contextOf(false, false, false, false)).empty());
}

} // namespace
} // namespace quorvalin
