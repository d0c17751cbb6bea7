/*
 * Checks how OrderCopyWith::copyWith derives a new Order, where one argument gives new values and
 * another names fields to empty. Most expectations are built by editing the fields of the original
 * and comparing whole orders, so a change in an unrelated field is caught too. A cleared field
 * stays empty even if the same call gives it a new value. The last test covers a separate rule,
 * which tells a rejected order from other cancellations.
 */
#include "features/orders/models/order_copy_with.h"

#include "features/orders/utils/order_derived_flags.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

TEST(OrderCopyWithTest, ReplacementsChangeOnlyTheirFieldsAndNoneKeepsTheValue)
{
    const Order order(test::fullOrderFields());
    EXPECT_EQ(OrderCopyWith::copyWith(order, {}), order);

    OrderReplacements with;
    with.workOrderNumber = 3999;
    with.status = OrderStatus::cancelled;
    // An empty list is a given value and empties the stored keys, unlike a replacement left unset,
    // which keeps them.
    with.plannedAssemblyDateKeys = QStringList();
    with.visibleToUserIds = QStringList({"uid-z"});
    const Order copy = OrderCopyWith::copyWith(order, with);
    Order::Fields expected = order.fields();
    expected.workOrderNumber = 3999;
    expected.status = OrderStatus::cancelled;
    expected.plannedAssemblyDateKeys.clear();
    expected.visibleToUserIds = {"uid-z"};
    EXPECT_EQ(copy, Order(expected));

    // A number given as none keeps the existing number.
    OrderReplacements noNumber;
    noNumber.workOrderNumber = std::nullopt;
    EXPECT_EQ(OrderCopyWith::copyWith(order, noNumber).workOrderNumber(), 3012);
}

TEST(OrderCopyWithTest, ClearFlagsResetTheirFieldsAndWinOverReplacements)
{
    const Order order(test::fullOrderFields());
    struct Case {
        const char *name;
        std::function<void(OrderReplacements &, OrderClearFlags &)> set;
        std::function<void(Order::Fields &)> expect;
    };
    // Rows that set both a value and its flag prove precedence: the rate given as 40.0 must not
    // appear in the copy. Rows that set only the flag prove the plain reset.
    const Case cases[] = {
        {"exchange rate", [](OrderReplacements &w, OrderClearFlags &c) { w.sourceOfferExchangeRate = 40.0; c.clearSourceOfferExchangeRate = true; },
         [](Order::Fields &f) { f.sourceOfferExchangeRate.reset(); }},
        {"status before cancel", [](OrderReplacements &w, OrderClearFlags &c) { w.statusBeforeCancel = "approved"; c.clearStatusBeforeCancel = true; },
         [](Order::Fields &f) { f.statusBeforeCancel.reset(); }},
        {"cancelled by", [](OrderReplacements &, OrderClearFlags &c) { c.clearCancelledByUserId = true; },
         [](Order::Fields &f) { f.cancelledByUserId.reset(); }},
        {"cancelled at", [](OrderReplacements &w, OrderClearFlags &c) { w.cancelledAt = LocalDateTime(2026, 1, 1); c.clearCancelledAt = true; },
         [](Order::Fields &f) { f.cancelledAt.reset(); }},
        {"cancellation reason", [](OrderReplacements &, OrderClearFlags &c) { c.clearCancellationReason = true; },
         [](Order::Fields &f) { f.cancellationReason.reset(); }},
        {"planned assembly",
         [](OrderReplacements &w, OrderClearFlags &c) {
             w.plannedAssemblyDate = LocalDateTime(2026, 1, 1);
             w.plannedAssemblyDateKeys = QStringList({"2026-01-01", "2026-01-02"});
             // This one flag empties five fields: the date, its keys, who assigned it and when,
             // and the sort time. Leaving one behind would keep traces of a plan that is gone.
             c.clearPlannedAssemblyDate = true;
         },
         [](Order::Fields &f) {
             f.plannedAssemblyDate.reset();
             f.plannedAssemblyDateKeys.clear();
             f.plannedAssemblyDateAssignedAt.reset();
             f.plannedAssemblyDateAssignedByUserId.reset();
             f.assemblyPlanSortAt.reset();
         }},
        {"active source offer", [](OrderReplacements &, OrderClearFlags &c) { c.clearActiveSourceOfferId = true; },
         [](Order::Fields &f) { f.activeSourceOfferId.reset(); }},
        {"hold, even with a hold given",
         [](OrderReplacements &w, OrderClearFlags &c) {
             // isOnHold is a plain boolean, so clearing sets it to false, whereas the reason,
             // notes, user and time become none. The new hold given here is ignored as a whole.
             w.isOnHold = true;
             w.holdReason = OrderHoldReason::other;
             w.holdNotes = "again";
             c.clearHold = true;
         },
         [](Order::Fields &f) {
             f.isOnHold = false;
             f.holdReason.reset();
             f.holdNotes.reset();
             f.holdSetByUserId.reset();
             f.holdSetAt.reset();
         }},
    };
    for (const Case &c : cases) {
        // New objects for each row, because a flag left set by an earlier row would clear its
        // field again and spoil the comparison.
        OrderReplacements with;
        OrderClearFlags clear;
        c.set(with, clear);
        Order::Fields expected = order.fields();
        c.expect(expected);
        EXPECT_EQ(OrderCopyWith::copyWith(order, with, clear), Order(expected)) << c.name;
    }
}

TEST(OrderCopyWithTest, IdentityAndCreationFieldsAreAlwaysCarriedOver)
{
    const Order order(test::fullOrderFields());
    OrderReplacements with;
    with.customerTitle = QStringLiteral("Yeni Firma");
    const Order copy = OrderCopyWith::copyWith(order, with);
    EXPECT_EQ(copy.id(), order.id());
    EXPECT_EQ(copy.sourceOfferId(), order.sourceOfferId());
    // The sample's unit index 2 and offer quantity 3 differ from the value 1 that a new order has,
    // so a copy that fell back to defaults instead of carrying them over would fail.
    EXPECT_EQ(copy.sourceOfferUnitIndex(), 2);
    EXPECT_EQ(copy.sourceOfferQuantity(), 3);
    EXPECT_EQ(copy.quantity(), 1);
    EXPECT_EQ(copy.specialNotes(), order.specialNotes());
    EXPECT_EQ(copy.priority(), OrderPriority::high);
    EXPECT_EQ(copy.createdAt(), order.createdAt());
    EXPECT_EQ(copy.createdByUserId(), order.createdByUserId());
    EXPECT_EQ(copy.schemaVersion(), 5);
    EXPECT_EQ(copy.customerTitle(), QStringLiteral("Yeni Firma"));
}

TEST(OrderDerivedFlagsTest, ARejectionIsACancellationOfAPendingOrder)
{
    struct Case {
        OrderStatus status;
        std::optional<QString> before;
        bool rejected;
    };
    // Both conditions are needed: the status is cancelled and the status before it was
    // pendingApproval. A cancelled order with no recorded earlier status does not count as
    // rejected, and a leftover earlier status on an approved order is ignored.
    const Case cases[] = {
        {OrderStatus::cancelled, QStringLiteral("pendingApproval"), true},
        {OrderStatus::cancelled, QStringLiteral("approved"), false},
        {OrderStatus::cancelled, std::nullopt, false},
        {OrderStatus::pendingApproval, QStringLiteral("pendingApproval"), false},
        {OrderStatus::approved, QStringLiteral("pendingApproval"), false},
    };
    for (const Case &c : cases) {
        Order::Fields f = test::newOrderFields();
        f.status = c.status;
        f.statusBeforeCancel = c.before;
        EXPECT_EQ(OrderDerivedFlags::wasRejectedDuringApproval(Order(f)), c.rejected) << c.before.value_or("none").toStdString();
    }
}

} // namespace
