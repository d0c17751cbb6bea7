/*
 * Opens the two confirmation sheets of a revision and turns their outcome into plain values. Each
 * function presents its sheet, suspends until it is finished and then returns the answer;
 * rejecting or cancelling the revision itself is left to the caller.
 */
#include "features/order_revisions/widgets/order_revision_confirm_sheets.h"

#include "common/constants/app_icons.h"
#include "common/widgets/app_popup_presenter.h"
#include "features/orders/widgets/order_action_confirm_sheet.h"
#include "features/orders/widgets/order_detail_sheets.h"

#include <QVariantMap>

namespace quorvalin {

QCoro::Task<std::optional<QString>> showOrderRevisionRejectConfirmSheet(QQuickItem *context)
{
    // Only translation keys are passed here; the shared order rejection form gets its revision
    // wording through them.
    const QVariantMap texts{{QStringLiteral("titleKey"), QStringLiteral("order_revision_reject_title")},
                            {QStringLiteral("messageKey"), QStringLiteral("order_revision_reject_confirm")},
                            {QStringLiteral("reasonLabelKey"), QStringLiteral("order_revision_reject_reason_label")},
                            {QStringLiteral("submitKey"), QStringLiteral("order_revision_reject")}};
    AppPopupPresentation *presentation = OrderDetailSheets::presentReject(context, texts);
    // The task is a named local, so it lives in the coroutine's frame while the sheet is open.
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return OrderDetailSheets::rejectReasonFrom(result);
}

QString OrderRevisionConfirmTexts::cancelMessageKey(bool isGrouped, OrderRevisionStatus status)
{
    // Only approved has its own wording; every other status gets the pending text. An approved
    // revision in a group gives "order_revision_cancel_confirm_approved_group".
    if (status == OrderRevisionStatus::approved)
        return isGrouped ? QStringLiteral("order_revision_cancel_confirm_approved_group") : QStringLiteral("order_revision_cancel_confirm_approved");
    return isGrouped ? QStringLiteral("order_revision_cancel_confirm_pending_group") : QStringLiteral("order_revision_cancel_confirm_pending");
}

QCoro::Task<bool> showOrderRevisionCancelConfirmSheet(QQuickItem *context, bool isGrouped, OrderRevisionStatus status)
{
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = OrderRevisionConfirmTexts::cancelMessageKey(isGrouped, status);
    // Marks the confirmation as a destructive action.
    options.destructive = true;
    auto asking = showOrderActionConfirmSheet(AppIcons::clear(), QStringLiteral("order_revision_cancel"), context,
                                              QStringLiteral("order_revision_cancel_title"), options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace quorvalin
