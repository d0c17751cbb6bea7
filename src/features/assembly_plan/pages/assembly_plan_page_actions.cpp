#include "features/assembly_plan/pages/assembly_plan_page_actions.h"

namespace quorvalin {

namespace AssemblyPlanPageActions {

QCoro::Task<void> createReservation(QQuickItem *, AssemblyPlanController *, QString, bool)
{
    co_return;
}

QCoro::Task<void> openReservationActions(bool, QQuickItem *, AssemblyPlanController *, bool, AssemblyReservation)
{
    co_return;
}

} // namespace AssemblyPlanPageActions

namespace AssemblyPlanPageOrderActions {

QCoro::Task<void> openOrderActions(QQuickItem *, AssemblyPlanController *, Order)
{
    co_return;
}

QCoro::Task<void> showLinkedOrderDialog(QQuickItem *, AssemblyPlanController *, Order)
{
    co_return;
}

} // namespace AssemblyPlanPageOrderActions

void AssemblyPlanActions::openOrderActions(QQuickItem *, const QString &) {}

void AssemblyPlanActions::openReservationActions(QQuickItem *, const QString &, bool, bool) {}

void AssemblyPlanActions::createReservation(QQuickItem *, const QString &, bool) {}

} // namespace quorvalin
