/*
 * Builds a confirm message that names the stage and awaits the shared action confirm sheet with
 * it, marked as destructive.
 */
#include "features/orders/widgets/order_revert_stage_confirm_sheet.h"

#include "common/constants/app_icons.h"
#include "core/utils/label_translation.h"
#include "features/orders/widgets/order_action_confirm_sheet.h"

namespace quorvalin {

QCoro::Task<bool> showOrderRevertStageConfirmSheet(QQuickItem *context, QString stageLabel)
{
    AppPopupRoute::AppConfirmOptions options;
    // Set as finished text, not as a key, because the placeholder must be filled after
    // translation: with the label "Cutting", each "{stage}" in the translation becomes "Cutting".
    options.confirmText =
        LabelTranslation::translate(QStringLiteral("order_revert_stage_confirm")).replace(QStringLiteral("{stage}"), stageLabel);
    options.destructive = true;
    auto asking = showOrderActionConfirmSheet(AppIcons::arrowLeft(), QStringLiteral("order_revert_last_stage_action"), context,
                                              QStringLiteral("order_revert_stage_title"), options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace quorvalin
