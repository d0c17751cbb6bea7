/*
 * Runs the steps behind the order dialog's buttons. A tap enters trigger, which starts a detached
 * coroutine; the date and days steps first wait for a picker, then the save goes through the
 * stored operations inside saveWhileBusy. The busy flag and the attached presentation are the
 * shared state: trigger refuses taps while busy or not shown, and the coroutines look at the
 * presentation again after a wait. The body must be attached to its presentation before trigger
 * does anything. The operations are plain functions, which controllerOperations ties to a
 * controller that may go away first.
 */
#include "features/assembly_plan/pages/assembly_plan_order_actions_dialog_body.h"

#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/assembly_plan/controllers/assembly_plan_controller.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/assembly_plan/widgets/assembly_kit_date_picker.h"
#include "features/assembly_plan/widgets/assembly_plan_occupancy_picker.h"
#include "platform/errors/attempt.h"

#include <QVariant>

#include <exception>

namespace quorvalin {

namespace {

using DialogBody = AssemblyPlanOrderActionsDialogBody;

// Without a plan nothing is saved.
QCoro::Task<bool> refusedOrderStep()
{
    // saveWhileBusy reads false as not saved, so the dialog stays open and becomes idle again.
    co_return false;
}

// Gives openDetail a task to return when the controller is gone, so its caller can await it as
// usual.
QCoro::Task<void> skippedOrderStep()
{
    co_return;
}

// The QPointer turns null when the body is destroyed, so this covers both a deleted body and a
// finished dialog. Either can happen during a co_await, hence the repeated calls.
bool dialogShown(const QPointer<DialogBody> &body)
{
    return body && body->isShown();
}

// Busy from the start of the save to its end; closes on true, stays open (idle) on false or a
// failure, which then goes on to the error handler.
QCoro::Task<void> saveWhileBusy(QPointer<DialogBody> body, QCoro::Task<bool> saving)
{
    // attempt holds a thrown failure as a value, so the code below can still reset busy before the
    // failure travels on.
    auto trying = attempt(std::move(saving));
    const Attempt<bool> saved = co_await trying;
    if (dialogShown(body)) {
        if (!saved.failure && saved.value.value_or(false))
            body->close(true);
        body->setBusy(false);
    }
    // Stands outside the dialog check, so a failed save is reported even when the dialog has gone
    // in the meantime.
    if (saved.failure)
        std::rethrow_exception(saved.failure);
}

QCoro::Task<void> pickOrderDate(QPointer<DialogBody> body, QPointer<QQuickItem> context)
{
    if (!dialogShown(body) || !context)
        co_return;
    // The operations and the order are copied before the first wait, because the body that owns
    // them may be destroyed while the picker is open.
    const DialogBody::Operations operations = body->operations();
    const Order order = body->order();
    // The picker opens on the planned date, or on the current time in UTC when the order has none
    // yet.
    const LocalDateTime initial = order.plannedAssemblyDate().value_or(LocalDateTime::now().toUtc());
    const QString title = LabelTranslation::translateTitleCase(order.plannedAssemblyDate() ? QStringLiteral("order_change_assembly_date_action")
                                                                                          : QStringLiteral("order_set_assembly_date_action"));
    auto picking = operations.pickDate(context, initial, title);
    const std::optional<QDate> picked = co_await picking;
    // No date means the picker gave no choice. Busy has not been set at this point, so returning
    // leaves nothing to undo.
    if (!picked || !dialogShown(body))
        co_return;
    body->setBusy(true);
    auto saving = saveWhileBusy(body, operations.moveOrderToDate(order, AssemblyPlanDateCodec::toDateKey(*picked)));
    co_await saving;
}

QCoro::Task<void> spreadOrderDays(QPointer<DialogBody> body, QPointer<QQuickItem> context)
{
    if (!dialogShown(body) || !context)
        co_return;
    const DialogBody::Operations operations = body->operations();
    const Order order = body->order();
    const QStringList keys = OrderAssemblyOccupancy::dateKeys(order);
    // An order without any day keys has nothing to spread, so the step ends before a picker opens.
    if (keys.isEmpty())
        co_return;
    const QString title = LabelTranslation::translateTitleCase(OrderAssemblyOccupancy::isMultiDay(order)
                                                                   ? QStringLiteral("assembly_plan_edit_assembly_days_action")
                                                                   : QStringLiteral("assembly_plan_spread_across_days_action"));
    auto picking = operations.pickDays(context, keys, title);
    const std::optional<QStringList> picked = co_await picking;
    if (!picked || !dialogShown(body))
        co_return;
    // Set only after the pick, so busy covers the save and not the time spent in the picker;
    // saveWhileBusy resets it.
    body->setBusy(true);
    auto saving = saveWhileBusy(body, operations.setOccupancy(*picked, order));
    co_await saving;
}

// Has no picker and so no wait before the save, which is why one check at the start is enough.
QCoro::Task<void> clearOrderDate(QPointer<DialogBody> body)
{
    if (!dialogShown(body))
        co_return;
    body->setBusy(true);
    auto saving = saveWhileBusy(body, body->operations().clearDate(body->order()));
    co_await saving;
}

// Takes everything by value and uses the screen's item, since the dialog and its body are already
// closing when this runs.
QCoro::Task<void> openOrderDetailAfterClose(DialogBody::Operations operations, QPointer<QQuickItem> screenContext, Order order)
{
    if (!screenContext)
        co_return;
    auto opening = operations.openDetail(screenContext, order);
    co_await opening;
}

} // namespace

DialogBody::Operations DialogBody::controllerOperations(AssemblyPlanController *controller)
{
    // The functions below capture this QPointer and may outlive the controller: the saves then
    // answer false and openDetail does nothing.
    QPointer<AssemblyPlanController> plan(controller);
    Operations operations;
    operations.pickDate = [](QQuickItem *context, LocalDateTime initial, QString title) {
        return showAssemblyKitDatePicker(context, initial, title);
    };
    operations.pickDays = [](QQuickItem *context, QStringList keys, QString title) {
        return showAssemblyPlanOccupancyPicker(context, keys, title);
    };
    // This lambda returns the controller's task instead of being a coroutine itself, so no
    // suspended frame depends on the lambda's captures staying alive.
    operations.moveOrderToDate = [plan](Order order, QString key) -> QCoro::Task<bool> {
        if (!plan)
            return refusedOrderStep();
        return plan->moveOrderToDate(std::move(order), std::move(key));
    };
    operations.setOccupancy = [plan](QStringList keys, Order order) -> QCoro::Task<bool> {
        if (!plan)
            return refusedOrderStep();
        return plan->setOrderAssemblyOccupancy(std::move(keys), std::move(order));
    };
    operations.clearDate = [plan](Order order) -> QCoro::Task<bool> {
        if (!plan)
            return refusedOrderStep();
        return plan->clearOrderAssemblyDate(std::move(order));
    };
    operations.openDetail = [plan](QQuickItem *context, Order order) -> QCoro::Task<void> {
        if (!plan)
            return skippedOrderStep();
        return plan->openOrderDetail(context, std::move(order));
    };
    return operations;
}

DialogBody::AssemblyPlanOrderActionsDialogBody(Order order, AssemblyPlanActionMenu::OrderRights rights, Operations operations,
                                               QQuickItem *screenContext, QObject *parent)
    : QObject(parent), m_order(std::move(order)), m_rights(rights), m_operations(std::move(operations)), m_screenContext(screenContext)
{
}

QVariantList DialogBody::buttons() const
{
    // Built from the order and rights given at construction, which this class does not change
    // later, so the property can be CONSTANT.
    return AssemblyPlanActionMenu::toVariantList(AssemblyPlanActionMenu::orderActionButtons(m_order, m_rights));
}

void DialogBody::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void DialogBody::close(const QVariant &result)
{
    // Does nothing before attach or once the presentation has been destroyed.
    if (m_presentation)
        m_presentation->pop(result);
}

void DialogBody::trigger(int action, QQuickItem *body)
{
    if (m_busy || !isShown())
        return;
    switch (static_cast<AssemblyPlanAction>(action)) {
    case AssemblyPlanAction::OpenDetail:
        close(QVariant());
        DetachedTask::start(openOrderDetailAfterClose(m_operations, m_screenContext, m_order));
        return;
    case AssemblyPlanAction::PickDate:
        DetachedTask::start(pickOrderDate(this, body));
        return;
    case AssemblyPlanAction::SpreadAcrossDays:
        DetachedTask::start(spreadOrderDays(this, body));
        return;
    case AssemblyPlanAction::ClearDate:
        DetachedTask::start(clearOrderDate(this));
        return;
    // Other actions have no step here: the dialog closes with an empty result.
    default:
        close(QVariant());
        return;
    }
}

} // namespace quorvalin
