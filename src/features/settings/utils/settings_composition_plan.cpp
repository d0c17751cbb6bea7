/*
 * Works out the panes beside the settings menu from plain inputs, with the menu first in every
 * plan. The cases are tested in turn and return early: no offered selection, parameters, users
 * with an open editor, and profile. Other selections, including users without an editor, get a
 * single page.
 */
#include "features/settings/utils/settings_composition_plan.h"

namespace quorvalin {

namespace {

using Pane = SettingsCompositionPane;

// The key depends on the pane alone, so the users page and the users list beside an editor share
// one.
QString paneKey(SettingsPane pane)
{
    return QStringLiteral("settings-pane-%1").arg(int(pane));
}

} // namespace

SettingsCompositionPlan SettingsCompositionPlan::of(const Inputs &inputs)
{
    SettingsCompositionPlan plan;
    plan.panes.push_back({Pane::Kind::Menu, std::nullopt, std::nullopt, QStringLiteral("menu")});
    if (!inputs.selectedPane || !inputs.selectedPaneOffered)
        return plan;
    const SettingsPane selected = *inputs.selectedPane;

    if (selected == SettingsPane::Parameters) {
        plan.threeColumnsOnlyInDesktopSidebar = true;
        // One key for the hub, so that it keeps its state while sub-pages open and close.
        plan.panes.push_back({Pane::Kind::ParametersHub, selected, std::nullopt, paneKey(selected)});
        if (inputs.parametersSubPage) {
            plan.panes.push_back({Pane::Kind::ParametersSubPage, selected, inputs.parametersSubPage,
                                  parametersSubPageTextForm(*inputs.parametersSubPage)});
        }
        return plan;
    }

    // A selected member counts only while listed, so the editor closes when the member leaves the
    // list; adding needs no id.
    const bool editorOpen = inputs.addUserEditorOpen || (inputs.editorUserId && inputs.editorUserListed);
    if (selected == SettingsPane::Users && editorOpen) {
        plan.threeColumnsOnlyInDesktopSidebar = true;
        plan.panes.push_back({Pane::Kind::UsersList, selected, std::nullopt, paneKey(selected)});
        // Adding wins over a selected member. Without it, editorOpen guarantees that editorUserId
        // holds a value.
        const QString editorKey = inputs.addUserEditorOpen ? QStringLiteral("add-user") : *inputs.editorUserId;
        plan.panes.push_back({Pane::Kind::UserEditor, selected, std::nullopt, editorKey});
        return plan;
    }

    if (selected == SettingsPane::Profile) {
        // The signed-in user's own form; nothing without a user.
        if (!inputs.signedInUserId.isEmpty())
            plan.panes.push_back({Pane::Kind::Page, selected, std::nullopt, inputs.signedInUserId});
        return plan;
    }
    plan.panes.push_back({Pane::Kind::Page, selected, std::nullopt, paneKey(selected)});
    return plan;
}

} // namespace quorvalin
