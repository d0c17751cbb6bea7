/*
 * Runs the confirm and the delete of an editor sheet as detached coroutines. Both hold the state
 * and the sheet through QPointer and look at them again after a wait, since either can be
 * destroyed meanwhile. m_isSubmitting and m_isDeleting shut out each other and a second run of the
 * same kind. While a flag is set, failures are caught with attempt, so that the flag can be
 * cleared before the exception is thrown on.
 */
#include "features/settings/pages/parameters_lists/parameters_entry_editor_state.h"

#include "common/haptics/app_haptics.h"
#include "common/widgets/app_popup_presentation.h"
#include "common/widgets/app_popup_route.h"
#include "core/utils/detached_task.h"
#include "core/utils/ui_yield.h"
#include "features/settings/widgets/show_settings_delete_confirm_sheet.h"
#include "platform/errors/attempt.h"

#include <exception>

namespace quorvalin {

ParametersEntryEditorState::ParametersEntryEditorState(Setup setup, QObject *parent)
    : QObject(parent), m_setup(std::move(setup))
{
}

void ParametersEntryEditorState::setSubmitting(bool value)
{
    if (m_isSubmitting == value)
        return;
    m_isSubmitting = value;
    Q_EMIT isSubmittingChanged();
}

bool ParametersEntryEditorState::isSheetShown(const QPointer<QQuickItem> &item)
{
    if (!item)
        return false;
    const AppPopupPresentation *presentation = AppPopupRoute::presentationOf(static_cast<const QQuickItem *>(item.data()));
    return presentation && !presentation->isFinished();
}

void ParametersEntryEditorState::submit(QQuickItem *sheet)
{
    DetachedTask::start(submitFrom(this, sheet));
}

void ParametersEntryEditorState::requestDelete(QQuickItem *sheet)
{
    DetachedTask::start(deleteFrom(this, sheet));
}

QCoro::Task<void> ParametersEntryEditorState::submitFrom(QPointer<ParametersEntryEditorState> state, QPointer<QQuickItem> sheet)
{
    if (!state || state->m_isSubmitting || state->m_isDeleting || !state->canConfirm())
        co_return;
    const Action action = state->confirmAction();
    state->setSubmitting(true);
    // The spinner is painted before the work starts.
    auto yielding = attempt(yieldToUi());
    const Attempt<void> yielded = co_await yielding;
    if (yielded.failure) {
        if (state && isSheetShown(sheet))
            state->setSubmitting(false);
        std::rethrow_exception(yielded.failure);
    }
    // A sheet closed during the yield cancels the confirm: the action is not run.
    if (!state || !isSheetShown(sheet))
        co_return;
    auto acting = attempt(action());
    const Attempt<void> acted = co_await acting;
    const bool shown = state && isSheetShown(sheet);
    // The flag must clear before the rethrow below, or the open sheet would stay busy and
    // submitFrom would refuse the next try.
    if (shown)
        state->setSubmitting(false);
    // A failed store keeps the sheet open for another try; its failure reaches the error handler.
    if (acted.failure)
        std::rethrow_exception(acted.failure);
    if (shown)
        AppPopupRoute::pop(sheet);
}

QCoro::Task<void> ParametersEntryEditorState::deleteFrom(QPointer<ParametersEntryEditorState> state, QPointer<QQuickItem> sheet)
{
    if (!state || !state->hasDeleteAction() || state->m_isSubmitting || state->m_isDeleting || !sheet)
        co_return;
    // Copied out of the state because the delete action runs after the sheet is popped, when the
    // state may be gone.
    const DeleteQuestion question = state->m_setup.deleteQuestion;
    const Action action = state->m_setup.deleteAction;
    state->m_isDeleting = true;
    auto asking = attempt(showSettingsDeleteConfirmSheet(question.messageKey, sheet, question.actionKey, question.titleKey));
    const Attempt<bool> asked = co_await asking;
    // The flag covers only the time of the question and clears on each outcome, so a cancelled
    // delete can be asked again.
    if (state)
        state->m_isDeleting = false;
    if (asked.failure)
        std::rethrow_exception(asked.failure);
    if (!asked.value.value_or(false) || !state || !isSheetShown(sheet))
        co_return;
    AppPopupRoute::pop(sheet);
    // A failing delete throws here, after the sheet has been popped, and the haptic is skipped.
    auto deleting = action();
    co_await deleting;
    auto cheering = AppHaptics::instance().success();
    co_await cheering;
}

} // namespace quorvalin
