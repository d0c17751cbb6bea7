/*
 * Checks when a parameters sub-page opens inside the settings panes and which QML file belongs to
 * it. The return value of tryOpen tells whether the request was taken, and the pane controller
 * must show the matching state: untouched after false, the hub with its sub-page after true.
 */
#include "features/settings/utils/parameters_composition_navigation.h"

#include "features/settings/controllers/settings_pane_controller.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

TEST(ParametersCompositionNavigationTest, WithoutPanesNothingOpens)
{
    SettingsPaneController panes{SettingsPaneController::Dependencies()};
    // Another pane is opened first, so that an unchanged selection can be told apart from one that
    // was reset or moved to the hub.
    panes.open(SettingsPane::Users);
    EXPECT_FALSE(ParametersCompositionNavigation::tryOpen(false, ParametersSubPage::PaymentTypes, panes));
    EXPECT_EQ(panes.selectedPane(), SettingsPane::Users);
    EXPECT_EQ(panes.parametersSubPage(), std::nullopt);
}

TEST(ParametersCompositionNavigationTest, WithPanesTheSubPageOpensBesideTheHub)
{
    SettingsPaneController panes{SettingsPaneController::Dependencies()};
    // Starting away from the hub shows that tryOpen itself selects the Parameters pane.
    panes.open(SettingsPane::RawMaterials);
    EXPECT_TRUE(ParametersCompositionNavigation::tryOpen(true, ParametersSubPage::ThicknessRules, panes));
    EXPECT_EQ(panes.selectedPane(), SettingsPane::Parameters);
    EXPECT_EQ(panes.parametersSubPage(), ParametersSubPage::ThicknessRules);
    // Another sub-page keeps the open hub.
    EXPECT_TRUE(ParametersCompositionNavigation::tryOpen(true, ParametersSubPage::VolumePricing, panes));
    EXPECT_EQ(panes.parametersSubPage(), ParametersSubPage::VolumePricing);
}

TEST(ParametersCompositionNavigationTest, EverySubPageHasItsFile)
{
    // Only the end of each path is compared, which leaves the resource prefix free to change.
    const std::pair<ParametersSubPage, const char *> files[] = {
        {ParametersSubPage::VolumePricing, "/parameters_lists/ParametersVolumePricingPage.qml"},
        {ParametersSubPage::PaymentTypes, "/parameters_lists/ParametersPaymentTypesPage.qml"},
        {ParametersSubPage::ProductionStages, "/parameters_lists/ParametersProductionStagesPage.qml"},
        {ParametersSubPage::ConfiguratorTemplates, "/parameters_lists/ParametersConfiguratorTemplatesPage.qml"},
        {ParametersSubPage::ThicknessRules, "/parameters_thickness_rules_page/ParametersThicknessRulesPage.qml"},
    };
    for (const auto &[page, file] : files) {
        EXPECT_TRUE(ParametersCompositionNavigation::pageSourceOf(page).endsWith(QString::fromLatin1(file))) << file;
        // The integer overload has to agree with the enum overload for every listed sub-page.
        EXPECT_EQ(ParametersCompositionNavigation::pageSource(int(page)), ParametersCompositionNavigation::pageSourceOf(page));
    }
    // The values just outside the range on both sides give an empty source. A sub-page added with
    // value 5 would need a row above and a new upper bound here.
    EXPECT_EQ(ParametersCompositionNavigation::pageSource(-1), QString());
    EXPECT_EQ(ParametersCompositionNavigation::pageSource(5), QString());
}

} // namespace
} // namespace quorvalin
