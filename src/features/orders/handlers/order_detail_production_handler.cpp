/*
 * Moves an order's production one stage forward or back through the controller, asking the user
 * first where needed. Completing asks for notes at the final stage and goes straight through
 * otherwise; reverting asks for confirmation. After a sheet closes, page and controller are
 * checked again, since either may be gone by then.
 */
#include "features/orders/handlers/order_detail_production_handler.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/widgets/order_production_completion_notes_sheet.h"
#include "features/orders/widgets/order_revert_stage_confirm_sheet.h"

#include <QPointer>
#include <QQuickItem>

namespace quorvalin::OrderDetailProductionHandler {

QCoro::Task<void> completeNextStage(QQuickItem *context, OrderDetailController *controller)
{
    QPointer<OrderDetailController> target = controller;
    if (!target || target->isUpdatingStages())
        co_return;
    const Order order = target->order();
    // Earlier stages pass nullopt as notes and open no sheet, so the page is not needed on this
    // path.
    if (!OrderProductionStageResolver::isNextStageLast(order)) {
        auto completing = target->completeProductionStage(std::nullopt);
        co_await completing;
        co_return;
    }
    const std::optional<QString> label = OrderProductionStageResolver::nextStageLabel(order);
    if (!label)
        co_return;
    QPointer<QQuickItem> view = context;
    auto asking = showOrderProductionCompletionNotesSheet(context, *label);
    const std::optional<QString> notes = co_await asking;
    if (!notes || !view || !view->window() || !target)
        co_return;
    auto completing = target->completeProductionStage(notes);
    co_await completing;
}

QCoro::Task<void> revertLastStage(QQuickItem *context, OrderDetailController *controller)
{
    QPointer<OrderDetailController> target = controller;
    // This check must come before back(), which is undefined on an empty vector.
    if (!target || target->order().completedProductionStages().empty())
        co_return;
    // Copied before the suspension for the sheet text; the controller call below takes no stage.
    const QString label = target->order().completedProductionStages().back().stageLabel();
    QPointer<QQuickItem> view = context;
    auto asking = showOrderRevertStageConfirmSheet(context, label);
    const bool confirmed = co_await asking;
    // An undo confirmed while another stage change runs is dropped.
    if (!confirmed || !view || !view->window() || !target || target->isUpdatingStages())
        co_return;
    auto reverting = target->revertLastProductionStage();
    co_await reverting;
}

} // namespace quorvalin::OrderDetailProductionHandler
