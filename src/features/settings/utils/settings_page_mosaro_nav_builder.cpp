#include "features/settings/utils/settings_page_mosaro_nav_builder.h"

#include "features/settings/services/settings_pane_registry.h"

#include <algorithm>
#include <array>

namespace quorvalin {

namespace {

using Snapshot = SettingsMosaroNavSnapshot;

bool managerOnly(const SettingsMenuContext &context)
{
    return context.isManager;
}

bool rootManagerOnly(const SettingsMenuContext &context)
{
    return context.isManager && context.isRootUser;
}

bool cloudAndSignedIn(const SettingsMenuContext &context)
{
    return context.cloudAvailable && context.signedIn();
}

bool managerOrCloudAndSignedIn(const SettingsMenuContext &context)
{
    return context.isManager || cloudAndSignedIn(context);
}

bool always(const SettingsMenuContext &)
{
    return true;
}

// One page row of the menu: where it sits, when it shows, and its value.
struct PageRowRule {
    const char *sectionKey;
    const char *labelKey;
    const char *icon;
    SettingsPane pane;
    bool (*shown)(const SettingsMenuContext &);
    std::optional<QString> Snapshot::*value;
};

const char *const kPriceSection = "settings_section_price_and_production";
const char *const kCompanySection = "settings_section_company";
const char *const kTeamSection = "settings_section_team";
const char *const kApplicationSection = "settings_section_application";

const std::array<PageRowRule, 10> kPageRows{{
    {kPriceSection, "parameters_title", "settingsParameters", SettingsPane::Parameters, managerOnly, &Snapshot::parametersSummary},
    {kPriceSection, "raw_materials_title", "settingsRawMaterials", SettingsPane::RawMaterials, managerOnly, &Snapshot::rawMaterials},
    {kPriceSection, "services_title", "settingsServices", SettingsPane::Services, managerOnly, &Snapshot::services},
    {kCompanySection, "offer_company_profile_title", "settingsCompany", SettingsPane::CompanyProfile, managerOnly, nullptr},
    {kCompanySection, "offer_archive_email_title", "settingsArchiveEmail", SettingsPane::ArchiveEmail, rootManagerOnly, nullptr},
    {kCompanySection, "notifications_title", "settingsNotifications", SettingsPane::Notifications, cloudAndSignedIn,
     &Snapshot::notifications},
    {kTeamSection, "users_title", "settingsUsers", SettingsPane::Users, managerOrCloudAndSignedIn, &Snapshot::users},
    {kTeamSection, "settings_announcements", "settingsAnnouncements", SettingsPane::Announcements, cloudAndSignedIn, nullptr},
    {kApplicationSection, "accessibility_title", "settingsAccessibility", SettingsPane::Accessibility, always, nullptr},
    {kApplicationSection, "about_title", "settingsAbout", SettingsPane::About, always, nullptr},
}};

const PageRowRule *ruleOf(SettingsPane pane)
{
    const auto found = std::find_if(kPageRows.begin(), kPageRows.end(), [pane](const PageRowRule &rule) { return rule.pane == pane; });
    return found == kPageRows.end() ? nullptr : &*found;
}

bool rowShown(const PageRowRule &rule, const SettingsMenuContext &context, const SettingsPaneRegistration *registration)
{
    return registration != nullptr && rule.shown(context) && (!registration->isOffered || registration->isOffered(context));
}

// The users page opens for reading only for whoever the administration entries say so.
bool usersReadOnly(const SettingsMenuContext &context)
{
    for (const SettingsNavLinkEntry &entry : SettingsPageNavBuilder::administrationEntries(context)) {
        if (entry.labelKey == QLatin1String("users_title"))
            return entry.readOnly;
    }
    return true;
}

SettingsMenuRow pageRow(const PageRowRule &rule, const SettingsPaneRegistration &registration, const SettingsMenuContext &context,
                        const Snapshot &snapshot, bool multiPane, std::optional<SettingsPane> selectedPane)
{
    SettingsMenuRow row;
    row.labelKey = QString::fromLatin1(rule.labelKey);
    row.icon = QString::fromLatin1(rule.icon);
    row.pageSource = registration.pageSource;
    if (multiPane) {
        row.pane = rule.pane;
        row.selected = selectedPane == rule.pane;
    }
    if (registration.value)
        row.value = registration.value(context);
    else if (rule.value)
        row.value = snapshot.*rule.value;
    row.readOnly = rule.pane == SettingsPane::Users && usersReadOnly(context);
    return row;
}

SettingsMenuRow pickerRow(SettingsMenuRow::Kind kind, const char *labelKey, const char *icon, const QString &value)
{
    SettingsMenuRow row;
    row.kind = kind;
    row.labelKey = QString::fromLatin1(labelKey);
    row.icon = QString::fromLatin1(icon);
    row.value = value;
    return row;
}

} // namespace

std::vector<SettingsMenuSection> SettingsPageMosaroNavBuilder::sections(const SettingsMenuContext &context,
                                                                        const SettingsMosaroNavSnapshot &snapshot,
                                                                        const SettingsPaneRegistry &registry, bool multiPane,
                                                                        std::optional<SettingsPane> selectedPane)
{
    std::vector<SettingsMenuSection> sections;
    const auto addSection = [&sections](const char *key, std::vector<SettingsMenuRow> rows) {
        if (!rows.empty())
            sections.push_back({QString::fromLatin1(key), std::move(rows)});
    };
    const auto pageRowsOf = [&](const char *section) {
        std::vector<SettingsMenuRow> rows;
        for (const PageRowRule &rule : kPageRows) {
            const SettingsPaneRegistration *registration = registry.find(rule.pane);
            if (rule.sectionKey == section && rowShown(rule, context, registration))
                rows.push_back(pageRow(rule, *registration, context, snapshot, multiPane, selectedPane));
        }
        return rows;
    };

    addSection(kPriceSection, pageRowsOf(kPriceSection));
    addSection(kCompanySection, pageRowsOf(kCompanySection));
    addSection(kTeamSection, pageRowsOf(kTeamSection));
    // The theme and language rows open their pickers in every layout and are never selected.
    std::vector<SettingsMenuRow> application{
        pickerRow(SettingsMenuRow::Kind::ThemePicker, "is_dark_theme", "themeSystem", snapshot.theme),
        pickerRow(SettingsMenuRow::Kind::LanguagePicker, "app_language", "settingsLanguage", snapshot.language),
    };
    for (SettingsMenuRow &row : pageRowsOf(kApplicationSection))
        application.push_back(std::move(row));
    addSection(kApplicationSection, std::move(application));
    return sections;
}

bool SettingsPageMosaroNavBuilder::offersPane(SettingsPane pane, const SettingsMenuContext &context, const SettingsPaneRegistry &registry)
{
    const SettingsPaneRegistration *registration = registry.find(pane);
    if (pane == SettingsPane::Profile)
        return registration != nullptr && context.signedIn();
    const PageRowRule *rule = ruleOf(pane);
    return rule != nullptr && rowShown(*rule, context, registration);
}

std::vector<SettingsNavLinkEntry> SettingsPageNavBuilder::administrationEntries(const SettingsMenuContext &context)
{
    if (!context.isManager) {
        if (cloudAndSignedIn(context))
            return {{QStringLiteral("users_title"), SettingsPane::Users, QStringLiteral("settingsUsers"), true}};
        return {};
    }
    std::vector<SettingsNavLinkEntry> entries{
        {QStringLiteral("users_title"), SettingsPane::Users, QStringLiteral("settingsUsers"), false},
        {QStringLiteral("parameters_title"), SettingsPane::Parameters, QStringLiteral("settingsParameters"), false},
        {QStringLiteral("raw_materials_title"), SettingsPane::RawMaterials, QStringLiteral("settingsRawMaterials"), false},
        {QStringLiteral("services_title"), SettingsPane::Services, QStringLiteral("settingsServices"), false},
        {QStringLiteral("offer_company_profile_title"), SettingsPane::CompanyProfile, QStringLiteral("settingsCompany"), false},
    };
    if (context.isRootUser)
        entries.push_back({QStringLiteral("offer_archive_email_title"), SettingsPane::ArchiveEmail, QStringLiteral("settingsArchiveEmail"), false});
    return entries;
}

} // namespace quorvalin
