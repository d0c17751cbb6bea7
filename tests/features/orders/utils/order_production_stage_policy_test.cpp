/*
 * Checks who may complete the next production stage of an order and who may take back the last
 * one. Each test builds a few orders by the number of stages done, varies one field at a time, and
 * pairs them with users that hold a single right. The tables then hand order and user to the
 * policy, where both the state of the order and the right of the user must fit. Users are matched
 * to finished stages by member id, so the ids in the helpers matter.
 */
#include "features/orders/utils/order_production_stage_policy.h"

#include "support/order_record_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

// Everyone built here has the id "member-1", which is also the default enteredBy of
// stagePolicyOrder(). Such a user therefore counts as the completer of those stages, and a row
// about somebody else's stage needs another id.
AppUser stagePolicyUser(AppUserChanges changes)
{
    return AppUser(QStringLiteral("member-1"), QStringLiteral("Deniz"), QStringLiteral("deniz@firma.test")).copyWith(changes);
}

// An approved order with the three stages "Kesim", "Kaynak", "Montaj", the first `done` of them
// completed by `enteredBy`.
Order stagePolicyOrder(int done, std::optional<QString> enteredBy = QStringLiteral("member-1"))
{
    Order::Fields f = test::newOrderFields();
    f.status = OrderStatus::approved;
    f.productionStageSnapshot = {"Kesim", "Kaynak", "Montaj"};
    // `done` may be at most 3, because at(i) reads the stage list above. With 2, "Kesim" and
    // "Kaynak" are finished and "Montaj" is next.
    for (int i = 0; i < done; ++i) {
        // The index doubles as the minute, so entries run 09:00, 09:01, 09:02 in the order of the
        // stages. The name stays "Deniz" even when enteredBy is empty, so only the id is missing
        // then.
        f.completedProductionStages.push_back(OrderProductionStageEntry(
            {f.productionStageSnapshot.at(i), LocalDateTime(2025, 3, 7, 9, i), enteredBy, QStringLiteral("Deniz"), std::nullopt}));
    }
    return Order(std::move(f));
}

// Edits a copy of the fields, so the order passed in stays usable for other rows.
Order stagePolicyChanged(const Order &order, const std::function<void(Order::Fields &)> &change)
{
    Order::Fields f = order.fields();
    change(f);
    return Order(std::move(f));
}

// The last stage, "Montaj", belongs to the assembly right and the first to the production right;
// neither right covers the other's stage. Managers and root pass both, but not an order that is
// finished, held, cancelled, pending or without stages.
TEST(OrderProductionStagePolicyTest, CompletingTheNextStageNeedsTheRightForThatStage)
{
    const std::optional<AppUser> none;
    const AppUser root = stagePolicyUser({.isRoot = true});
    const AppUser manager = stagePolicyUser({.isManager = true});
    const AppUser production = stagePolicyUser({.enterProductionStages = true});
    const AppUser assembly = stagePolicyUser({.enterAssemblyAndDelivery = true});
    const AppUser approver = stagePolicyUser({.approveOrders = true});
    const Order firstNext = stagePolicyOrder(0);
    // Two of three stages done, so the next one is the last.
    const Order lastNext = stagePolicyOrder(2);
    const Order finished = stagePolicyOrder(3);
    // The refused variants start from firstNext, which root may complete, so the one changed field
    // is what causes each refusal.
    const Order held = stagePolicyChanged(firstNext, [](Order::Fields &f) { f.isOnHold = true; });
    const Order cancelled = stagePolicyChanged(firstNext, [](Order::Fields &f) { f.status = OrderStatus::cancelled; });
    const Order pending = stagePolicyChanged(firstNext, [](Order::Fields &f) { f.status = OrderStatus::pendingApproval; });
    const Order noStages = stagePolicyChanged(firstNext, [](Order::Fields &f) { f.productionStageSnapshot.clear(); });

    struct Case {
        const char *name;
        // A reference, so the orders above must outlive the table.
        const Order &order;
        std::optional<AppUser> user;
        bool allowed;
    };
    const Case cases[] = {
        {"nobody", firstNext, none, false},
        {"root, first stage", firstNext, root, true},
        {"manager, last stage", lastNext, manager, true},
        {"production, first stage", firstNext, production, true},
        {"production, last stage", lastNext, production, false},
        {"assembly, first stage", firstNext, assembly, false},
        {"assembly, last stage", lastNext, assembly, true},
        {"approver, first stage", firstNext, approver, false},
        {"root, all done", finished, root, false},
        {"manager, all done", finished, manager, false},
        {"root, on hold", held, root, false},
        {"root, cancelled", cancelled, root, false},
        {"root, pending", pending, root, false},
        {"root, no stages", noStages, root, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrderProductionStagePolicy::canCompleteNextStage(c.order, c.user), c.allowed) << c.name;
}

// Two ways lead to a yes: being a manager, root or approver, or having the id stored in the last
// entry. Neither helps while the order is on hold or cancelled, or when nothing is done.
TEST(OrderProductionStagePolicyTest, TakingBackALastStageIsForManagersAndForWhoeverCompletedIt)
{
    const std::optional<AppUser> none;
    const AppUser root = stagePolicyUser({.isRoot = true});
    const AppUser manager = stagePolicyUser({.isManager = true});
    const AppUser approver = stagePolicyUser({.approveOrders = true});
    const AppUser completer = stagePolicyUser({.enterProductionStages = true});
    // Holds the same right as the completer under another id, which shows that the right alone
    // does not allow taking back a colleague's stage.
    const AppUser colleague =
        AppUser(QStringLiteral("member-2"), QStringLiteral("Ece"), QStringLiteral("ece@firma.test")).copyWith({.enterProductionStages = true});
    const Order own = stagePolicyOrder(2);
    // With no id in the entries nobody can be recognised as the completer, so only the managing
    // roles remain.
    const Order anonymous = stagePolicyOrder(2, std::nullopt);
    const Order nothingDone = stagePolicyOrder(0);
    const Order held = stagePolicyChanged(own, [](Order::Fields &f) { f.isOnHold = true; });
    const Order cancelled = stagePolicyChanged(own, [](Order::Fields &f) { f.status = OrderStatus::cancelled; });

    struct Case {
        const char *name;
        const Order &order;
        std::optional<AppUser> user;
        bool allowed;
    };
    const Case cases[] = {
        {"nobody", own, none, false},
        {"the completer", own, completer, true},
        {"a colleague", own, colleague, false},
        {"approver, another's stage", own,
         AppUser(QStringLiteral("member-3"), QStringLiteral("Can"), QStringLiteral("can@firma.test")).copyWith({.approveOrders = true}),
         true},
        {"approver, entry without id", anonymous, approver, true},
        {"manager, entry without id", anonymous, manager, true},
        {"root, entry without id", anonymous, root, true},
        {"completer, entry without id", anonymous, completer, false},
        {"root, nothing done", nothingDone, root, false},
        {"root, on hold", held, root, false},
        {"completer, on hold", held, completer, false},
        {"root, cancelled", cancelled, root, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrderProductionStagePolicy::canRevertLastStage(c.order, c.user), c.allowed) << c.name;

    // The completer may take back an own stage without this wider right, so the two questions must
    // not be merged into one.
    EXPECT_FALSE(OrderProductionStagePolicy::canManageProductionStages(completer));
    EXPECT_TRUE(OrderProductionStagePolicy::canManageProductionStages(approver));
}

} // namespace
