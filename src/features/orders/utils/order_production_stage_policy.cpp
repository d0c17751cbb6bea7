/*
 * Decides who may complete the next production stage or take back the last one. Both need a
 * signed-in user and an approved order that is not on hold, and then check the user's role or
 * permissions.
 */
#include "features/orders/utils/order_production_stage_policy.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/utils/user_edit_policy.h"
#include "features/offers/utils/offer_owner_identity.h"

namespace quorvalin::OrderProductionStagePolicy {

namespace {

// Stages move only on an approved order that is neither cancelled nor held.
bool stagesMayMove(const Order &order)
{
    return order.status() == OrderStatus::approved && !order.isOnHold();
}

} // namespace

bool canCompleteNextStage(const Order &order, const std::optional<AppUser> &user)
{
    if (!user || !stagesMayMove(order) || !OrderProductionStageResolver::hasRemainingStages(order))
        return false;
    // Approving orders is not enough here, although canManageProductionStages accepts it for
    // reverting.
    if (UserEditPolicy::isRootUser(*user) || user->isManager())
        return true;
    // The last stage needs the assembly and delivery permission, earlier ones the production stage
    // permission.
    return OrderProductionStageResolver::isNextStageLast(order) ? user->enterAssemblyAndDelivery() : user->enterProductionStages();
}

bool canRevertLastStage(const Order &order, const std::optional<AppUser> &user)
{
    if (!user || !stagesMayMove(order) || order.completedProductionStages().empty())
        return false;
    if (canManageProductionStages(*user))
        return true;
    const std::optional<OrderProductionStageEntry> last = OrderProductionStageResolver::lastCompletedEntry(order);
    // Others may revert only a stage they entered themselves; an entry with no recorded user id is
    // left to managers, approvers and root users.
    return last && last->enteredByUserId() && OfferOwnerIdentity::matchesViewer(last->enteredByUserId(), *user);
}

bool canManageProductionStages(const AppUser &user)
{
    return UserEditPolicy::isRootUser(user) || user.isManager() || user.approveOrders();
}

} // namespace quorvalin::OrderProductionStagePolicy
