/*
 * Runs the assembly date actions of a QML control as detached coroutines, so the invokable methods
 * return without waiting for the result. The controller and the context item are held in
 * QPointers, because either may be destroyed while a picker or a request is pending. Each
 * coroutine therefore tests them again after waiting.
 */
#include "features/orders/widgets/order_assembly_date_actions.h"

#include "core/utils/detached_task.h"
#include "features/assembly_plan/widgets/assembly_kit_date_picker.h"
#include "features/orders/controllers/order_detail_controller.h"
#include "platform/errors/attempt.h"

#include <QPointer>
#include <QQuickItem>

#include <exception>

namespace quorvalin {

namespace {

QCoro::Task<void> orderAssemblyPickAndSet(QPointer<OrderDetailController> controller, QPointer<QQuickItem> context,
                                          LocalDateTime startDate, QString title)
{
    if (!context)
        co_return;
    auto picking = showAssemblyKitDatePicker(context, startDate, title);
    const std::optional<QDate> picked = co_await picking;
    // A dismissed picker gives no date. An item can also outlive its place on screen, so a context
    // without a window ends the action as well.
    if (!picked || !controller || !context || !context->window())
        co_return;
    auto setting = controller->setPlannedAssemblyDate(*picked);
    co_await setting;
}

QCoro::Task<void> orderAssemblyClear(QPointer<OrderDetailController> controller, QPointer<QQuickItem> context, QJSValue onDone)
{
    // Kept aside so that onDone can run before the failure is rethrown.
    std::exception_ptr failure;
    if (controller) {
        // attempt turns a failure into a value; a plain await would throw here and skip onDone.
        auto clearing = attempt(controller->clearPlannedAssemblyDate());
        const Attempt<std::optional<Order>> cleared = co_await clearing;
        failure = cleared.failure;
    }
    // Reached without a controller too, so the caller's busy state can end although nothing was
    // cleared.
    if (context && onDone.isCallable())
        onDone.call();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void OrderAssemblyDateActions::pickAndSet(QObject *controller, QQuickItem *context, const QDateTime &startDate, const QString &title)
{
    // An object of another type casts to null; the picker would still open, but the picked day
    // would go nowhere.
    DetachedTask::start(orderAssemblyPickAndSet(qobject_cast<OrderDetailController *>(controller), context,
                                                LocalDateTime::fromQDateTime(startDate), title));
}

void OrderAssemblyDateActions::clear(QObject *controller, QQuickItem *context, const QJSValue &onDone)
{
    DetachedTask::start(orderAssemblyClear(qobject_cast<OrderDetailController *>(controller), context, onDone));
}

} // namespace quorvalin
