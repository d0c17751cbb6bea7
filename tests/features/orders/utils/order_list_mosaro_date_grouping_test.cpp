/*
 * Checks that orders are grouped under one date header per calendar day, with the newest day first
 * and the orders inside a day sorted for display. groupedOrder sets the id and the fields that the
 * expected sequence rests on, and groupedIds reduces a group to its ids so that the sequence can
 * be compared as a list.
 */
#include "features/orders/utils/order_list_mosaro_date_grouping.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

Order groupedOrder(const QString &id, const LocalDateTime &createdAt, std::optional<std::int64_t> workOrderNumber = std::nullopt,
                   int unitIndex = 1)
{
    Order::Fields fields;
    fields.id = id;
    fields.createdAt = createdAt;
    fields.workOrderNumber = workOrderNumber;
    fields.sourceOfferUnitIndex = unitIndex;
    return Order(std::move(fields));
}

QStringList groupedIds(const OrderListMosaroDateGroup &group)
{
    QStringList ids;
    for (const Order &order : group.orders)
        ids.append(order.id());
    return ids;
}

} // namespace

TEST(OrderListMosaroDateGroupingTest, OrdersOfOneDayShareAHeaderInDisplayOrder)
{
    const LocalDateTime morning(2026, 3, 4, 9, 0);
    const LocalDateTime evening(2026, 3, 4, 18, 30);
    // The input runs from oldest to newest, so the expected result cannot come from keeping the
    // given order. Three keys decide in turn, each descending: creation time, work order number,
    // unit index. Thus 3005 precedes 3001, unit 2 precedes unit 1, and the order without a number
    // comes last among those of 18:30.
    const std::vector<Order> orders{
        groupedOrder(QStringLiteral("old"), LocalDateTime(2026, 2, 27, 12, 0)),
        groupedOrder(QStringLiteral("morning"), morning),
        groupedOrder(QStringLiteral("evening-unnumbered"), evening),
        groupedOrder(QStringLiteral("evening-3001-unit1"), evening, 3001, 1),
        groupedOrder(QStringLiteral("evening-3001-unit2"), evening, 3001, 2),
        groupedOrder(QStringLiteral("evening-3005"), evening, 3005),
    };
    const struct {
        const char *language;
        const char *firstLabel;
        const char *secondLabel;
    } cases[] = {{"en", "03/04/2026", "02/27/2026"}, {"tr", "04.03.2026", "27.02.2026"}, {"de", "04.03.2026", "27.02.2026"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const std::vector<OrderListMosaroDateGroup> groups = OrderListMosaroDateGrouping::groupsFor(QLatin1String(c.language), orders);
        // The count is asserted first because the checks below index groups[0] and groups[1].
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(groups[0].label, QLatin1String(c.firstLabel));
        EXPECT_EQ(groupedIds(groups[0]), (QStringList{QStringLiteral("evening-3005"), QStringLiteral("evening-3001-unit2"),
                                                      QStringLiteral("evening-3001-unit1"), QStringLiteral("evening-unnumbered"),
                                                      QStringLiteral("morning")}));
        EXPECT_EQ(groups[1].label, QLatin1String(c.secondLabel));
        EXPECT_EQ(groupedIds(groups[1]), QStringList{QStringLiteral("old")});
    }
    // No orders give no groups, not one group with an empty list.
    EXPECT_TRUE(OrderListMosaroDateGrouping::groupsFor(QStringLiteral("en"), {}).empty());
}
