/*
 * Holds the installed route to the assembly plan in one process-wide object shared by C++ and QML,
 * and signals when the route or the user changes, since visibility depends on both.
 */
#include "features/orders/pages/orders/orders_assembly_plan_entry.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/shell/utils/app_shell_access_policy.h"

#include <QJSEngine>

namespace quorvalin {

OrdersAssemblyPlanEntry::OrdersAssemblyPlanEntry()
{
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &OrdersAssemblyPlanEntry::isShownChanged);
}

OrdersAssemblyPlanEntry &OrdersAssemblyPlanEntry::instance()
{
    // Created on first use and kept until the process ends.
    static OrdersAssemblyPlanEntry *entry = new OrdersAssemblyPlanEntry();
    return *entry;
}

OrdersAssemblyPlanEntry *OrdersAssemblyPlanEntry::create(QQmlEngine *, QJSEngine *)
{
    OrdersAssemblyPlanEntry *entry = &instance();
    QJSEngine::setObjectOwnership(entry, QJSEngine::CppOwnership);
    return entry;
}

void OrdersAssemblyPlanEntry::install(Route route)
{
    instance().m_route = std::move(route);
    emit instance().isShownChanged();
}

bool OrdersAssemblyPlanEntry::isShown() const
{
    return m_route && AppShellAccessPolicy::canAccessOrders(AuthController::instance().currentUser());
}

void OrdersAssemblyPlanEntry::open(QQuickItem *context) const
{
    // Calling an empty std::function would throw; isShown rules that out and repeats the access
    // check.
    if (isShown())
        m_route(context);
}

} // namespace quorvalin
