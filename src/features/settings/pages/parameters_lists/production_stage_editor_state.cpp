/*
 * Holds the label of a stage sheet, decides whether it may be confirmed and packs the cleaned
 * label with the store callback into an action.
 */
#include "features/settings/pages/parameters_lists/production_stage_editor_state.h"

namespace quorvalin {

// m_label copies m_initialLabel, not the moved-from argument, which relies on the member order in
// the class.
ProductionStageEditorState::ProductionStageEditorState(Setup setup, QString initialLabel, Submit onSubmit, QObject *parent)
    : ParametersEntryEditorState(std::move(setup), parent), m_initialLabel(std::move(initialLabel)), m_label(m_initialLabel),
      m_onSubmit(std::move(onSubmit))
{
}

void ProductionStageEditorState::setLabel(const QString &text)
{
    if (m_label == text)
        return;
    m_label = text;
    Q_EMIT labelChanged();
    Q_EMIT draftChanged();
}

bool ProductionStageEditorState::canConfirm() const
{
    // An added stage is checked against an empty original, whatever label the sheet opened with.
    return ParametersListEntryRules::canConfirmStage(m_label, isAdding() ? QString() : m_initialLabel);
}

ParametersEntryEditorState::Action ProductionStageEditorState::confirmAction() const
{
    const Submit onSubmit = m_onSubmit;
    const QString label = ParametersListEntryRules::cleanLabel(m_label);
    return [onSubmit, label] { return onSubmit(label); };
}

} // namespace quorvalin
