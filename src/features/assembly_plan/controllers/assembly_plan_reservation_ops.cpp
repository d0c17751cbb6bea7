/*
 * Creates, edits, deletes and links reservations, and finds the orders that can be linked to them.
 * persistReservationForm serves the form and chooses between assigning an order, creating and
 * editing; edits, delivery marks and links end in updateReservation. Reservation writes leave the
 * held list alone and the reservations watch brings the result, while a cleared order is replaced
 * in the plan at once. Each write checks the user's rights first and then opens a saving span,
 * which a scope guard closes even when the repository throws.
 */
#include "features/assembly_plan/controllers/assembly_plan_controller.h"

#include "features/assembly_plan/repositories/assembly_reservation_repository.h"
#include "features/assembly_plan/utils/assembly_plan_policy.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/utils/order_logistics_policy.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

namespace quorvalin {

namespace {

// One status is accepted, so a cancelled order fails the test without a check of its own.
bool isLinkableUnscheduledOrder(const Order &order)
{
    return order.status() == OrderStatus::approved && !order.plannedAssemblyDate();
}

// Keyed by id in the order the ids first came: a later order of the same id takes the place of
// the earlier one.
void putLinkableOrder(std::vector<Order> &orders, const Order &order)
{
    const auto found = std::find_if(orders.begin(), orders.end(), [&](const Order &held) { return held.id() == order.id(); });
    if (found == orders.end())
        orders.push_back(order);
    else
        *found = order;
}

} // namespace

QCoro::Task<std::optional<AssemblyReservation>> AssemblyPlanController::createReservation(std::optional<QString> customerName, QString dayKey,
                                                                                          QStringList pickedDateKeys,
                                                                                          std::optional<QString> note,
                                                                                          std::optional<QString> tankInfoText,
                                                                                          AssemblyReservationType type)
{
    const std::optional<AppUser> user = currentUser();
    if (!AssemblyPlanPolicy::canWriteReservations(user))
        co_return std::nullopt;
    // A reservation records who created it, so without an owner id nothing is built or saved.
    const std::optional<QString> creator = m_dependencies.ownerId(user);
    if (!creator)
        co_return std::nullopt;
    // One reading of the clock serves creation, update and place, so a new reservation starts with
    // three equal times.
    const LocalDateTime now = LocalDateTime::now();
    // A new reservation has no days yet, so the day the form was opened for stands in as its
    // current one when the picks are fitted.
    const QStringList days = OrderAssemblyOccupancy::clampPickerKeys({dayKey}, pickedDateKeys);

    AssemblyReservation::Fields fields;
    fields.id = m_dependencies.newId();
    fields.type = type;
    fields.customerName = std::move(customerName);
    fields.note = std::move(note);
    fields.tankInfoText = std::move(tankInfoText);
    fields.createdByUserId = *creator;
    fields.createdAt = now;
    fields.updatedAt = now;
    fields.sortAt = now;
    const AssemblyReservation created = ReservationAssemblyOccupancy::applyDateKeys(AssemblyReservation(std::move(fields)), days, now, now);

    QPointer<AssemblyPlanController> self = this;
    beginSaving();
    // Closes the span on a normal return and when the awaited save throws; the pointer check
    // covers a controller destroyed in the meantime.
    const auto saved = qScopeGuard([self] {
        if (self)
            self->endSaving();
    });
    auto saving = reservationRepository().saveReservation(created);
    co_await saving;
    // This is the reservation as built here, not one read back from the repository.
    co_return created;
}

// The common last step for changes to an existing reservation. It passes on the reservation as the
// caller built it, so callers must start from a copy that holds all the fields they want kept.
QCoro::Task<std::optional<AssemblyReservation>> AssemblyPlanController::updateReservation(AssemblyReservation reservation)
{
    if (!AssemblyPlanPolicy::canWriteReservations(currentUser()))
        co_return std::nullopt;
    AssemblyReservationCopyWith stamp;
    // Set here for all callers; an update time the caller already put in is replaced.
    stamp.updatedAt = LocalDateTime::now();
    const AssemblyReservation updated = reservation.copyWith(stamp);

    QPointer<AssemblyPlanController> self = this;
    beginSaving();
    const auto saved = qScopeGuard([self] {
        if (self)
            self->endSaving();
    });
    auto saving = reservationRepository().saveReservation(updated);
    co_await saving;
    co_return updated;
}

QCoro::Task<bool> AssemblyPlanController::deleteReservation(QString reservationId)
{
    if (!AssemblyPlanPolicy::canWriteReservations(currentUser()))
        co_return false;
    QPointer<AssemblyPlanController> self = this;
    beginSaving();
    const auto saved = qScopeGuard([self] {
        if (self)
            self->endSaving();
    });
    // The reservation stays in the held list until the watch reports it gone. A failed delete
    // reaches the caller as an exception, so false means only that the user lacks the right.
    auto deleting = reservationRepository().deleteReservation(std::move(reservationId));
    co_await deleting;
    co_return true;
}

QCoro::Task<bool> AssemblyPlanController::setReservationDelivered(bool delivered, AssemblyReservation reservation)
{
    // Two rules apply: this one looks at the reservation itself, and updateReservation then asks
    // for the general right to write. Failing either gives false.
    if (!AssemblyPlanPolicy::canMarkReservationDelivered(reservation, currentUser()))
        co_return false;
    AssemblyReservationCopyWith change;
    change.isDelivered = delivered;
    auto updating = updateReservation(reservation.copyWith(change));
    const std::optional<AssemblyReservation> stored = co_await updating;
    co_return stored.has_value();
}

QCoro::Task<bool> AssemblyPlanController::linkOrderToReservation(Order order, AssemblyReservation reservation)
{
    if (!AssemblyPlanPolicy::canWriteReservations(currentUser()))
        co_return false;
    // One span over both writes: the screen stays busy between the order and the reservation.
    QPointer<AssemblyPlanController> self = this;
    // The nested calls open spans of their own, so the depth goes 1, 2, 1, 2, 1, 0 and isSaving
    // does not drop between the two writes.
    beginSaving();
    const auto saved = qScopeGuard([self] {
        if (self)
            self->endSaving();
    });
    // Taken before the order is moved into the call below, after which it can no longer be read.
    const QString orderId = order.id();
    // The order is written first: if it is refused, the reservation is left untouched and keeps
    // its customer name and tank text.
    auto planning = setOrderAssemblyOccupancy(ReservationAssemblyOccupancy::dateKeys(reservation), std::move(order));
    const bool planned = co_await planning;
    // The pointer is checked as well because the next step calls a member of this controller.
    if (!planned || !self)
        co_return false;
    // The order speaks for the placeholder now; the note stays.
    AssemblyReservationCopyWith link;
    link.orderId = orderId;
    link.clearCustomerName = true;
    link.clearTankInfoText = true;
    // The delivered mark is taken back along with the link, whatever it was before.
    link.isDelivered = false;
    link.type = AssemblyReservationType::Placeholder;
    auto updating = updateReservation(reservation.copyWith(link));
    const std::optional<AssemblyReservation> linked = co_await updating;
    co_return linked.has_value();
}

QCoro::Task<bool> AssemblyPlanController::clearOrderAssemblyDate(Order order)
{
    if (!OrderLogisticsPolicy::canClearAssemblyDate(order, currentUser()))
        co_return false;
    QPointer<AssemblyPlanController> self = this;
    beginSaving();
    const auto saved = qScopeGuard([self] {
        if (self)
            self->endSaving();
    });
    // A copy: a test may replace the seam while the write runs.
    const auto clearPlannedAssemblyDate = m_dependencies.clearPlannedAssemblyDate;
    auto clearing = clearPlannedAssemblyDate(std::move(order));
    const std::optional<Order> cleared = co_await clearing;
    // No order means that the clearing was refused; the plan then keeps the one it holds.
    if (!cleared || !self)
        co_return false;
    replaceOrder(*cleared);
    co_return true;
}

// A selected order decides the route before anything else, and the text fields and the type are
// then not used. Without one, a type is required, and the existing reservation decides between
// editing and creating.
QCoro::Task<bool> AssemblyPlanController::persistReservationForm(std::optional<QString> customerName, QString dayKey,
                                                                 QStringList pickedDateKeys, std::optional<QString> note,
                                                                 std::optional<QString> tankInfoText,
                                                                 std::optional<AssemblyReservationType> type, ReservationFormTarget target)
{
    if (target.selectedOrderId) {
        // The form assigns an existing order to the picked days.
        auto resolving = resolveOrderById(*target.selectedOrderId);
        const std::optional<Order> order = co_await resolving;
        if (!order)
            co_return false;
        const QStringList days = OrderAssemblyOccupancy::clampPickerKeys({dayKey}, pickedDateKeys);
        // A single day goes through moveOrderToDate, which puts the order at the end of that day's
        // entries. Several days are set together, and the order keeps its stored place or takes
        // the present time if it has none.
        if (days.size() == 1) {
            auto moving = moveOrderToDate(*order, days.first());
            const bool moved = co_await moving;
            co_return moved;
        }
        auto planning = setOrderAssemblyOccupancy(days, *order);
        const bool planned = co_await planning;
        co_return planned;
    }
    if (!type)
        co_return false;
    if (!target.existingReservation) {
        auto creating = createReservation(std::move(customerName), std::move(dayKey), std::move(pickedDateKeys), std::move(note),
                                          std::move(tankInfoText), *type);
        const std::optional<AssemblyReservation> created = co_await creating;
        co_return created.has_value();
    }

    // The reference points into the target parameter, which the coroutine keeps for its whole run,
    // so it stays valid across the awaits.
    const AssemblyReservation &existing = *target.existingReservation;
    // An edit starts from the reservation's own days; the day key of the form plays no part on
    // this route.
    const QStringList days = OrderAssemblyOccupancy::clampPickerKeys(ReservationAssemblyOccupancy::dateKeys(existing), pickedDateKeys);
    // An edited reservation is never linked to an order; an empty field removes its text.
    AssemblyReservationCopyWith edit;
    edit.type = *type;
    edit.customerName = customerName;
    edit.note = note;
    edit.tankInfoText = tankInfoText;
    // Each clear flag is the opposite of its field being filled: a note of "call first" gives
    // clearNote false, and no note gives true.
    edit.clearCustomerName = !customerName;
    edit.clearNote = !note;
    edit.clearTankInfoText = !tankInfoText;
    edit.clearOrderId = true;
    const AssemblyReservation edited =
        ReservationAssemblyOccupancy::applyDateKeys(existing.copyWith(edit), days, std::nullopt, LocalDateTime::now());
    auto updating = updateReservation(edited);
    const std::optional<AssemblyReservation> stored = co_await updating;
    co_return stored.has_value();
}

std::optional<Order> AssemblyPlanController::orderById(const std::optional<QString> &orderId) const
{
    if (!orderId)
        return std::nullopt;
    // Looks only at the orders the plan holds and returns a copy, which stays usable when the list
    // is replaced later.
    const auto found = std::find_if(m_orders.begin(), m_orders.end(), [&](const Order &order) { return order.id() == *orderId; });
    if (found == m_orders.end())
        return std::nullopt;
    return *found;
}

QCoro::Task<std::optional<Order>> AssemblyPlanController::resolveOrderById(QString orderId)
{
    // An order the plan holds is returned without a repository read.
    if (std::optional<Order> held = orderById(orderId))
        co_return held;
    // The order read here is handed to the caller only and is not added to the plan.
    auto reading = orderRepository().getOrderById(std::move(orderId), currentUser());
    const std::optional<Order> read = co_await reading;
    co_return read;
}

std::vector<Order> AssemblyPlanController::linkableOrders() const
{
    std::vector<Order> linkable;
    for (const Order &order : m_orders) {
        if (isLinkableUnscheduledOrder(order))
            linkable.push_back(order);
    }
    return linkable;
}

QCoro::Task<std::vector<Order>> AssemblyPlanController::loadLinkableOrders(std::optional<AssemblyReservation> reservation)
{
    // Starts with the held orders, so there is something to offer when the read below is skipped
    // or fails.
    std::vector<Order> collected = linkableOrders();
    const std::optional<AppUser> user = currentUser();
    // The dependency is asked directly because having no repository is allowed here, and
    // orderRepository() returns a reference that cannot express that.
    OrderRepository *repository = m_dependencies.orderRepository ? m_dependencies.orderRepository() : nullptr;
    if (repository && user && AssemblyPlanPolicy::canWriteReservations(user)) {
        QPointer<AssemblyPlanController> self = this;
        // attempt turns a thrown read error into a failure value, which keeps this function from
        // throwing when the repository cannot be read.
        auto reading = attempt(repository->getOrders(user));
        const Attempt<std::vector<Order>> read = co_await reading;
        // The last step reads the held orders, so with the controller gone the result is what was
        // collected before the read.
        if (!self)
            co_return collected;
        if (read.value) {
            for (const Order &order : *read.value) {
                // The read may bring orders of any state, so the same test applies as for the held
                // ones. With A and B held and a newer B and C read, the offer is A, the newer B,
                // C.
                if (isLinkableUnscheduledOrder(order))
                    putLinkableOrder(collected, order);
            }
        } else {
            // The offer stays with what the plan holds: the form and the link sheet still open.
            qDebug().noquote() << QStringLiteral("Assembly plan linkable orders read failed: ") + failureText(read.failure);
        }
    }
    const std::vector<Order> offered = reservationFormOrdersFrom(reservation, collected);
    co_return offered;
}

std::vector<Order> AssemblyPlanController::reservationFormOrdersFrom(const std::optional<AssemblyReservation> &reservation,
                                                                     const std::vector<Order> &orders) const
{
    std::vector<Order> offered = orders;
    // Only a reservation already linked to an order needs an addition.
    if (!reservation || !reservation->orderId())
        return offered;
    const QString &linkedId = *reservation->orderId();
    // Prevents the linked order from being listed twice.
    const bool offeredAlready = std::any_of(orders.begin(), orders.end(), [&](const Order &order) { return order.id() == linkedId; });
    if (offeredAlready)
        return offered;
    // A linked order usually has a planned date and so fails the linkable test; it is added at the
    // end so that the form can still offer it. If the plan does not hold it, the list stays
    // unchanged.
    if (std::optional<Order> linked = orderById(linkedId))
        offered.push_back(*linked);
    return offered;
}

} // namespace quorvalin
