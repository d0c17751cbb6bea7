#include "features/settings/controllers/settings_pane_controller.h"

#include "common/mosaro/mosaro_composition_back.h"
#include "features/settings/widgets/parameters_sub_page_pane_scope.h"
#include "features/shell/models/app_shell_tab.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

class SettingsPaneControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsPaneController::Dependencies dependencies;
        dependencies.closeUserEditor = [this] {
            ++editorCloses;
            editorOpen = false;
        };
        dependencies.userEditorOpen = [this] { return editorOpen; };
        panes = std::make_unique<SettingsPaneController>(std::move(dependencies));
    }

    std::unique_ptr<SettingsPaneController> panes;
    bool editorOpen = false;
    int editorCloses = 0;
};

TEST_F(SettingsPaneControllerTest, LeavingFromBesideTheHubClosesOnlyTheParametersSubPage)
{
    ParametersSubPagePaneScope scope;
    QQuickItem page(&scope);
    QQuickItem pushed;
    EXPECT_TRUE(ParametersSubPagePaneScope::contains(&page));
    EXPECT_FALSE(ParametersSubPagePaneScope::contains(&pushed));

    panes->openParametersSubPage(ParametersSubPage::ThicknessRules);
    panes->leave(&page);
    EXPECT_EQ(panes->selectedPane(), SettingsPane::Parameters) << "the hub stays";
    EXPECT_EQ(panes->parametersSubPage(), std::nullopt);

    // Outside the scope and with no stack to pop, leaving closes the pane.
    panes->openParametersSubPage(ParametersSubPage::ThicknessRules);
    panes->leave(&pushed);
    EXPECT_EQ(panes->selectedPane(), std::nullopt);
}

TEST_F(SettingsPaneControllerTest, OpeningAndClosingPanesClearsTheSubPageAndTheMemberEditorOutsideUsers)
{
    EXPECT_FALSE(panes->close()) << "nothing to close";
    EXPECT_FALSE(panes->popCompositionPane());
    EXPECT_FALSE(panes->popParametersSubPage());

    panes->openParametersSubPage(ParametersSubPage::PaymentTypes);
    EXPECT_EQ(panes->selectedPane(), SettingsPane::Parameters);
    EXPECT_EQ(panes->parametersSubPage(), ParametersSubPage::PaymentTypes);
    // Another sub-page of the open parameters pane keeps the pane.
    panes->openParametersSubPage(ParametersSubPage::ThicknessRules);
    EXPECT_EQ(panes->parametersSubPage(), ParametersSubPage::ThicknessRules);
    EXPECT_TRUE(panes->popParametersSubPage());
    EXPECT_FALSE(panes->parametersSubPage().has_value());
    EXPECT_EQ(panes->selectedPane(), SettingsPane::Parameters);

    // The users pane keeps its member editor; any other pane closes it.
    editorOpen = true;
    panes->open(SettingsPane::Users);
    EXPECT_TRUE(editorOpen);
    panes->open(SettingsPane::About);
    EXPECT_FALSE(editorOpen);

    panes->openParametersSubPage(ParametersSubPage::VolumePricing);
    panes->open(SettingsPane::CompanyProfile);
    EXPECT_FALSE(panes->parametersSubPage().has_value()) << "opening a pane drops the sub-page";

    EXPECT_TRUE(panes->close());
    EXPECT_FALSE(panes->selectedPane().has_value());
    // Without a page stack to pop, leaving closes the pane.
    panes->open(SettingsPane::Accessibility);
    panes->leave(nullptr);
    EXPECT_FALSE(panes->selectedPane().has_value());

    panes->openPane(99);
    EXPECT_FALSE(panes->selectedPane().has_value()) << "an unknown pane opens nothing";
}

TEST_F(SettingsPaneControllerTest, LeavingAsksTheGuardOfUnsavedChangesWhenOneIsRegistered)
{
    int asked = 0;
    panes->requestLeave();
    panes->setLeaveHandler([&] { ++asked; });
    panes->requestLeave();
    EXPECT_EQ(asked, 0) << "without a pane there is nothing to leave";

    panes->open(SettingsPane::CompanyProfile);
    EXPECT_TRUE(panes->popCompositionPane());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(panes->selectedPane(), SettingsPane::CompanyProfile) << "the guard decides";

    // A handler that clears itself while it runs.
    panes->setLeaveHandler([&] {
        ++asked;
        panes->clearLeaveHandler();
        panes->close();
    });
    panes->requestLeave();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(panes->selectedPane().has_value());

    panes->open(SettingsPane::About);
    panes->requestLeave();
    EXPECT_FALSE(panes->selectedPane().has_value()) << "no guard: the pane closes";
}

TEST(SettingsPaneBackTest, TheShellsBackClosesTheMemberEditorThenTheSubPageThenThePane)
{
    MosaroCompositionBack &back = MosaroCompositionBack::instance();
    SettingsPaneController::resetInstanceForTests();
    SettingsPaneController::registerHooks();
    SettingsPaneController &panes = SettingsPaneController::instance();
    const int settingsTab = AppShellTab::kSettings;

    EXPECT_FALSE(back.tryPopTab(settingsTab));
    panes.openParametersSubPage(ParametersSubPage::ProductionStages);
    EXPECT_TRUE(back.tryPopTab(settingsTab));
    EXPECT_FALSE(panes.parametersSubPage().has_value());
    EXPECT_EQ(panes.selectedPane(), SettingsPane::Parameters);
    EXPECT_TRUE(back.tryPopTab(settingsTab));
    EXPECT_FALSE(panes.selectedPane().has_value());

    back.clearRules();
    SettingsPaneController::resetInstanceForTests();
}

} // namespace
} // namespace quorvalin
