/*
 * Opens the completion-notes form for one stage, waits for its popup and passes the closing value
 * through completionNotesFrom.
 */
#include "features/orders/widgets/order_production_completion_notes_sheet.h"

#include "common/widgets/app_popup_presenter.h"
#include "features/orders/widgets/order_detail_sheets.h"

namespace quorvalin {

QCoro::Task<std::optional<QString>> showOrderProductionCompletionNotesSheet(QQuickItem *context, QString stageLabel)
{
    AppPopupPresentation *presentation = OrderDetailSheets::presentCompletionNotes(context, stageLabel);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    // Callers must test has_value, since empty notes are an answer too.
    co_return OrderDetailSheets::completionNotesFrom(result);
}

} // namespace quorvalin
