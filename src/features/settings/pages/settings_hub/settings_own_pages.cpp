/*
 * Fills a registry with the QML pages of nine settings panes, each keyed by its pane. Short
 * relative paths become full resource URLs here, and the Parameters entry also gets a function
 * that finds the page of a sub-page.
 */
#include "features/settings/pages/settings_hub/settings_own_pages.h"

#include "features/settings/services/settings_pane_registry.h"
#include "features/settings/utils/parameters_composition_navigation.h"

namespace quorvalin {

namespace {

const char *const kPagesRoot = "qrc:/qt/qml/Quorvalin/features/settings/pages/";

// Appends the path to a root that already ends in a slash, so the path must not start with one:
// "about/AboutPage.qml" gives ".../settings/pages/about/AboutPage.qml".
QString pageUrl(const char *path)
{
    return QString::fromLatin1(kPagesRoot) + QString::fromLatin1(path);
}

} // namespace

void SettingsOwnPages::registerIn(SettingsPaneRegistry &registry)
{
    // Held in a variable because the sub-page function has to be set before the registration is
    // moved into the registry; nothing may read it after the move.
    SettingsPaneRegistration parameters = SettingsPaneRegistration::page(pageUrl("parameters_page/ParametersPage.qml"));
    parameters.subPageSource = &ParametersCompositionNavigation::pageSourceOf;
    registry.add(SettingsPane::Parameters, std::move(parameters));
    registry.add(SettingsPane::RawMaterials, SettingsPaneRegistration::page(pageUrl("raw_materials_page/RawMaterialsPage.qml")));
    registry.add(SettingsPane::Services, SettingsPaneRegistration::page(pageUrl("services_page/ServicesPage.qml")));
    registry.add(SettingsPane::CompanyProfile,
                 SettingsPaneRegistration::page(pageUrl("company_profile/OfferCompanyProfilePage.qml")));
    registry.add(SettingsPane::ArchiveEmail, SettingsPaneRegistration::page(pageUrl("archive_email/OfferArchiveEmailPage.qml")));
    registry.add(SettingsPane::Profile, SettingsPaneRegistration::page(pageUrl("user_form/UserFormPage.qml")));
    registry.add(SettingsPane::Users, SettingsPaneRegistration::page(pageUrl("users/UsersPage.qml")));
    registry.add(SettingsPane::Accessibility, SettingsPaneRegistration::page(pageUrl("accessibility/AccessibilityPage.qml")));
    registry.add(SettingsPane::About, SettingsPaneRegistration::page(pageUrl("about/AboutPage.qml")));
}

} // namespace quorvalin
