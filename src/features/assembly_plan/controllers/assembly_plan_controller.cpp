#include "features/assembly_plan/controllers/assembly_plan_controller.h"

#include "core/hooks/auth_session_hooks.h"
#include "features/assembly_plan/repositories/assembly_reservation_repository.h"
#include "features/orders/repositories/order_repository.h"

#include <QJSEngine>

#include <stdexcept>

namespace quorvalin {

namespace {

std::unique_ptr<AssemblyPlanController> &heldAssemblyPlanController()
{
    static std::unique_ptr<AssemblyPlanController> held;
    return held;
}

} // namespace

AssemblyPlanController &AssemblyPlanController::instance()
{
    std::unique_ptr<AssemblyPlanController> &held = heldAssemblyPlanController();
    if (!held)
        held = std::make_unique<AssemblyPlanController>(Dependencies());
    return *held;
}

AssemblyPlanController *AssemblyPlanController::create(QQmlEngine *, QJSEngine *)
{
    AssemblyPlanController *controller = &instance();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void AssemblyPlanController::replaceInstanceForTests(std::unique_ptr<AssemblyPlanController> controller)
{
    heldAssemblyPlanController() = std::move(controller);
}

void AssemblyPlanController::registerHooks(AuthSessionHooks &)
{
}

AssemblyPlanController::AssemblyPlanController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
}

AssemblyPlanController::~AssemblyPlanController() = default;

QCoro::Task<void> AssemblyPlanController::startWatching()
{
    co_return;
}

QCoro::Task<void> AssemblyPlanController::reset()
{
    co_return;
}

void AssemblyPlanController::goToCurrentPeriod() {}
void AssemblyPlanController::goToNextPeriod() {}
void AssemblyPlanController::goToPreviousPeriod() {}
void AssemblyPlanController::setPeriodType(ReportingPeriodType) {}
void AssemblyPlanController::selectDateKey(const QString &) {}

QCoro::Task<void> AssemblyPlanController::openOrderDetail(QQuickItem *, Order)
{
    co_return;
}

std::optional<AppUser> AssemblyPlanController::currentUser() const
{
    return m_dependencies.currentUser ? m_dependencies.currentUser() : std::nullopt;
}

OrderRepository &AssemblyPlanController::orderRepository() const
{
    OrderRepository *repository = m_dependencies.orderRepository ? m_dependencies.orderRepository() : nullptr;
    if (!repository)
        throw std::logic_error("no order repository");
    return *repository;
}

AssemblyReservationRepository &AssemblyPlanController::reservationRepository() const
{
    AssemblyReservationRepository *repository = m_dependencies.reservationRepository ? m_dependencies.reservationRepository() : nullptr;
    if (!repository)
        throw std::logic_error("no assembly reservation repository");
    return *repository;
}

void AssemblyPlanController::setIsSaving(bool saving)
{
    m_isSaving = saving;
}

void AssemblyPlanController::publishOrders(std::vector<Order> orders)
{
    m_orders = std::move(orders);
    emit ordersChanged();
}

void AssemblyPlanController::publishReservations(std::vector<AssemblyReservation> reservations)
{
    m_reservations = std::move(reservations);
    emit reservationsChanged();
}

void AssemblyPlanController::replaceOrder(const Order &) {}
void AssemblyPlanController::rebuildGroups() {}
void AssemblyPlanController::ensureSelectedDateInPeriod() {}
void AssemblyPlanController::syncSelectedDateToActivePeriod() {}
void AssemblyPlanController::setActivePeriod(ReportingPeriod period)
{
    m_activePeriod = std::move(period);
    emit activePeriodChanged();
}
void AssemblyPlanController::restartReservationWatch() {}

std::optional<QString> AssemblyPlanController::scopeKey() const
{
    return std::nullopt;
}

} // namespace quorvalin
