#include "features/assembly_plan/controllers/assembly_plan_controller.h"

namespace quorvalin {

QCoro::Task<bool> AssemblyPlanController::moveOrderToDate(Order, QString)
{
    co_return false;
}

QCoro::Task<bool> AssemblyPlanController::placePlanItem(AssemblyPlanOrderDrag, QString, int)
{
    co_return false;
}

QCoro::Task<bool> AssemblyPlanController::setOrderAssemblyOccupancy(QStringList, Order)
{
    co_return false;
}

QCoro::Task<bool> AssemblyPlanController::setReservationOccupancy(QStringList, AssemblyReservation)
{
    co_return false;
}

} // namespace quorvalin
