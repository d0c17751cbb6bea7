/*
 * Gives the orders list a callback that pushes the plan page and waits for it in a detached task.
 */
#include "features/assembly_plan/pages/assembly_plan_page_route.h"

#include "core/services/navigator_page_push.h"
#include "core/utils/detached_task.h"
#include "features/orders/pages/orders/orders_assembly_plan_entry.h"

namespace quorvalin {

void AssemblyPlanPageRoute::install()
{
    OrdersAssemblyPlanEntry::install([](QQuickItem *context) { DetachedTask::start(NavigatorPagePush::pushAndWait(context, kPageUrl)); });
}

} // namespace quorvalin
