#include "features/settings/pages/settings_hub/settings_own_pages.h"

#include "features/settings/models/settings_pane.h"
#include "features/settings/services/settings_pane_registry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// A registered page that does not load leaves its menu row opening nothing: every own page's
// file must be in the module and compile.
TEST(SettingsOwnPagesTest, EveryRegisteredPageLoads)
{
    SettingsPaneRegistry registry;
    SettingsOwnPages::registerIn(registry);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    int registered = 0;
    for (int pane = 0; pane < kSettingsPaneCount; ++pane) {
        const SettingsPaneRegistration *registration = registry.find(SettingsPane(pane));
        if (!registration)
            continue;
        ++registered;
        QQmlComponent component(&engine, QUrl(registration->pageSource));
        EXPECT_EQ(component.status(), QQmlComponent::Ready) << registration->pageSource.toStdString() << ": "
                                                              << component.errorString().toStdString();
    }
    EXPECT_GT(registered, 0);
    ASSERT_NE(registry.find(SettingsPane::CompanyProfile), nullptr);
    EXPECT_TRUE(registry.find(SettingsPane::CompanyProfile)->pageSource.endsWith(QStringLiteral("/OfferCompanyProfilePage.qml")));
}

} // namespace
} // namespace quorvalin
