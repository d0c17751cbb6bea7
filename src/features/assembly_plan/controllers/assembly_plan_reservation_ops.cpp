#include "features/assembly_plan/controllers/assembly_plan_controller.h"

namespace quorvalin {

QCoro::Task<std::optional<AssemblyReservation>> AssemblyPlanController::createReservation(std::optional<QString>, QString, QStringList,
                                                                                          std::optional<QString>, std::optional<QString>,
                                                                                          AssemblyReservationType)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<AssemblyReservation>> AssemblyPlanController::updateReservation(AssemblyReservation)
{
    co_return std::nullopt;
}

QCoro::Task<bool> AssemblyPlanController::deleteReservation(QString)
{
    co_return false;
}

QCoro::Task<bool> AssemblyPlanController::setReservationDelivered(bool, AssemblyReservation)
{
    co_return false;
}

QCoro::Task<bool> AssemblyPlanController::linkOrderToReservation(Order, AssemblyReservation)
{
    co_return false;
}

QCoro::Task<bool> AssemblyPlanController::clearOrderAssemblyDate(Order)
{
    co_return false;
}

QCoro::Task<bool> AssemblyPlanController::persistReservationForm(std::optional<QString>, QString, QStringList, std::optional<QString>,
                                                                 std::optional<QString>, std::optional<AssemblyReservationType>,
                                                                 ReservationFormTarget)
{
    co_return false;
}

std::optional<Order> AssemblyPlanController::orderById(const std::optional<QString> &) const
{
    return std::nullopt;
}

QCoro::Task<std::optional<Order>> AssemblyPlanController::resolveOrderById(QString)
{
    co_return std::nullopt;
}

std::vector<Order> AssemblyPlanController::linkableOrders() const
{
    return {};
}

QCoro::Task<std::vector<Order>> AssemblyPlanController::loadLinkableOrders(std::optional<AssemblyReservation>)
{
    co_return std::vector<Order>{};
}

std::vector<Order> AssemblyPlanController::reservationFormOrdersFrom(const std::optional<AssemblyReservation> &,
                                                                     const std::vector<Order> &orders) const
{
    return orders;
}

} // namespace quorvalin
