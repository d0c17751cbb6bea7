#include "features/settings/pages/settings_hub/settings_own_pages.h"

#include "features/settings/services/settings_pane_registry.h"

namespace quorvalin {

namespace {

const char *const kPagesRoot = "qrc:/qt/qml/Quorvalin/features/settings/pages/";

QString pageUrl(const char *path)
{
    return QString::fromLatin1(kPagesRoot) + QString::fromLatin1(path);
}

} // namespace

void SettingsOwnPages::registerIn(SettingsPaneRegistry &registry)
{
    registry.add(SettingsPane::CompanyProfile,
                 SettingsPaneRegistration::page(pageUrl("company_profile/OfferCompanyProfilePage.qml")));
    registry.add(SettingsPane::ArchiveEmail, SettingsPaneRegistration::page(pageUrl("archive_email/OfferArchiveEmailPage.qml")));
    registry.add(SettingsPane::Profile, SettingsPaneRegistration::page(pageUrl("user_form/UserFormPage.qml")));
    registry.add(SettingsPane::Users, SettingsPaneRegistration::page(pageUrl("users/UsersPage.qml")));
    registry.add(SettingsPane::Accessibility, SettingsPaneRegistration::page(pageUrl("accessibility/AccessibilityPage.qml")));
    registry.add(SettingsPane::About, SettingsPaneRegistration::page(pageUrl("about/AboutPage.qml")));
}

} // namespace quorvalin
