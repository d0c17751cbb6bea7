/*
 * Checks which panes the settings screen places side by side for a given selection. Each case
 * builds inputs, turns them into a plan and compares the kinds of the panes in order, the key of
 * the last pane and the column flag. The menu comes first in every expected plan, and it stands
 * alone when the selection cannot be shown.
 */
#include "features/settings/utils/settings_composition_plan.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

using Kind = SettingsCompositionPane::Kind;

// Comparing the whole list of kinds catches a missing, an extra and a misplaced pane at once.
std::vector<Kind> kindsOf(const SettingsCompositionPlan &plan)
{
    std::vector<Kind> kinds;
    for (const SettingsCompositionPane &pane : plan.panes)
        kinds.push_back(pane.kind);
    return kinds;
}

// A user is signed in by default, so a case without one has to clear the id itself.
SettingsCompositionPlan::Inputs selected(SettingsPane pane, bool offered = true)
{
    SettingsCompositionPlan::Inputs inputs;
    inputs.selectedPane = pane;
    inputs.selectedPaneOffered = offered;
    inputs.signedInUserId = QStringLiteral("me");
    return inputs;
}

TEST(SettingsCompositionPlan, PanesBesideTheMenu)
{
    struct Case {
        const char *name;
        SettingsCompositionPlan::Inputs inputs;
        std::vector<Kind> kinds;
        QString lastKey;
        bool threeColumnsOnlyInDesktopSidebar;
    };
    auto parametersWithSubPage = selected(SettingsPane::Parameters);
    parametersWithSubPage.parametersSubPage = ParametersSubPage::PaymentTypes;
    auto usersEditing = selected(SettingsPane::Users);
    usersEditing.editorUserId = QStringLiteral("u7");
    usersEditing.editorUserListed = true;
    // Copied after the editor was set up, so the id "u7" is still requested and only the listing
    // of that member is gone.
    auto usersEditingGone = usersEditing;
    usersEditingGone.editorUserListed = false;
    auto usersAdding = selected(SettingsPane::Users);
    usersAdding.addUserEditorOpen = true;
    auto profileSignedOut = selected(SettingsPane::Profile);
    profileSignedOut.signedInUserId.clear();

    // An open editor splits the Users page into a list and an editor pane. If the member is no
    // longer listed, the plan falls back to the single page, as if no editor had been asked for.
    // The editor is keyed by the member's id and the profile by the signed-in user's, so another
    // person gives another key. The column flag is set for the parameters hub even without a
    // sub-page, but for Users only while an editor is shown.
    const std::vector<Case> cases{
        {"nothing selected", SettingsCompositionPlan::Inputs{}, {Kind::Menu}, "menu", false},
        {"a pane the menu no longer offers", selected(SettingsPane::ArchiveEmail, false), {Kind::Menu}, "menu", false},
        {"parameters hub", selected(SettingsPane::Parameters), {Kind::Menu, Kind::ParametersHub}, "settings-pane-0", true},
        {"parameters sub-page",
         parametersWithSubPage,
         {Kind::Menu, Kind::ParametersHub, Kind::ParametersSubPage},
         "ParametersSubPage.paymentTypes",
         true},
        {"users without an editor", selected(SettingsPane::Users), {Kind::Menu, Kind::Page}, "settings-pane-7", false},
        {"users with a member's editor", usersEditing, {Kind::Menu, Kind::UsersList, Kind::UserEditor}, "u7", true},
        {"editor of a member no longer listed", usersEditingGone, {Kind::Menu, Kind::Page}, "settings-pane-7", false},
        {"users adding a member", usersAdding, {Kind::Menu, Kind::UsersList, Kind::UserEditor}, "add-user", true},
        {"own profile", selected(SettingsPane::Profile), {Kind::Menu, Kind::Page}, "me", false},
        {"profile without a user", profileSignedOut, {Kind::Menu}, "menu", false},
        {"about", selected(SettingsPane::About), {Kind::Menu, Kind::Page}, "settings-pane-10", false},
    };
    for (const Case &c : cases) {
        // Names the row in every failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        const SettingsCompositionPlan plan = SettingsCompositionPlan::of(c.inputs);
        EXPECT_EQ(kindsOf(plan), c.kinds);
        EXPECT_EQ(plan.panes.back().key, c.lastKey);
        EXPECT_EQ(plan.threeColumnsOnlyInDesktopSidebar, c.threeColumnsOnlyInDesktopSidebar);
    }
}

TEST(SettingsCompositionPlan, TheParametersHubKeepsItsKeyWhileSubPagesChange)
{
    auto inputs = selected(SettingsPane::Parameters);
    // Index 1 is the hub, directly after the menu.
    const QString hubKey = SettingsCompositionPlan::of(inputs).panes[1].key;
    inputs.parametersSubPage = ParametersSubPage::ThicknessRules;
    // The hub pane must count as the same pane when a sub-page opens beside it. A key that
    // included the sub-page would differ here.
    EXPECT_EQ(SettingsCompositionPlan::of(inputs).panes[1].key, hubKey);
}

} // namespace
} // namespace quorvalin
