/*
 * Checks which orders may be revised together with a given one, and which offer id ties them. The
 * candidates are built from one sample order and differ by unit and by one edit each, so each
 * rejected candidate has a single reason to drop out.
 */
#include "features/order_revisions/utils/order_revision_sibling_eligibility.h"

#include "support/order_store_samples.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// The edit runs after the defaults and can therefore override them, as the cancelled order does
// with its status. It is tested first because calling an empty std::function throws.
Order siblingOrder(const QString &id, int unit, std::function<void(Order::Fields &)> edit = {})
{
    return test::storeSampleOrder(id, [&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.workOrderNumber = 3000 + unit;
        f.sourceOfferQuantity = 4;
        f.sourceOfferUnitIndex = unit;
        if (edit)
            edit(f);
    });
}

TEST(OrderRevisionSiblingEligibilityTest, KeepsTheOtherRevisableOrdersOfTheSameOfferByUnit)
{
    const std::optional<AppUser> user = AppUser(QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("u@x.com")).copyWith({.isManager = true});
    const Order order = siblingOrder(QStringLiteral("o-1"), 1);
    // The list is out of unit order on purpose: o-4 stands before o-2 but must come out after it.
    // o-1 is the order itself, o-3 is cancelled, and o-6 drops out through the id list passed to
    // the call.
    const QList<Order> candidates = {
        siblingOrder(QStringLiteral("o-4"), 4),
        order,
        siblingOrder(QStringLiteral("o-3"), 3, [](Order::Fields &f) { f.status = OrderStatus::cancelled; }),
        siblingOrder(QStringLiteral("o-2"), 2),
        // Revised onto another offer: no longer the same offer.
        siblingOrder(QStringLiteral("o-5"), 5, [](Order::Fields &f) { f.activeSourceOfferId = QStringLiteral("R-9"); }),
        siblingOrder(QStringLiteral("o-6"), 6),
    };
    const QList<Order> eligible =
        OrderRevisionSiblingEligibility::eligibleSiblings(order, {QStringLiteral("o-6")}, candidates, user);
    QStringList ids;
    for (const Order &sibling : eligible)
        ids.append(sibling.id());
    EXPECT_EQ(ids, (QStringList{QStringLiteral("o-2"), QStringLiteral("o-4")}));
    // Without a user nothing is eligible, even with no id excluded.
    EXPECT_TRUE(OrderRevisionSiblingEligibility::eligibleSiblings(order, {}, candidates, std::nullopt).isEmpty());
}

TEST(OrderRevisionSiblingEligibilityTest, OfferKeyIsTheActiveOfferWhenThereIsOne)
{
    // The helper sets no offer id, so this one comes from the sample order.
    EXPECT_EQ(OrderRevisionSiblingEligibility::offerKey(siblingOrder(QStringLiteral("o"), 1)), QStringLiteral("18F2A3C4B10"));
    EXPECT_EQ(OrderRevisionSiblingEligibility::offerKey(
                  siblingOrder(QStringLiteral("o"), 1, [](Order::Fields &f) { f.activeSourceOfferId = QStringLiteral("R-1"); })),
              QStringLiteral("R-1"));
}

} // namespace
} // namespace quorvalin
