/*
 * Checks the order in which orders are listed and which of them a viewer gets. Both parts build
 * their orders with listSortOrder() and compare the results as lists of ids, so one assertion
 * covers content and sequence. The later instant comes first; ties go to the higher work order
 * number, then the higher unit, then the higher id, with unnumbered orders after numbered ones.
 */
#include "common/utils/order_list_sort.h"

#include "features/offers/utils/order_visibility.h"
#include "support/offer_record_samples.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Starts from the sample fields and replaces the ones that sorting and visibility are tested on,
// so a test names only what matters to it. Passing nullopt as creator makes an order that belongs
// to nobody.
Order listSortOrder(const char *id, LocalDateTime createdAt, std::optional<std::int64_t> number = std::nullopt, int unit = 1,
                    std::optional<QString> creator = QStringLiteral("uid-creator"), QStringList grants = {})
{
    Order::Fields f = test::newOrderFields();
    f.id = QString::fromLatin1(id);
    f.createdAt = createdAt;
    f.workOrderNumber = number;
    f.sourceOfferUnitIndex = unit;
    f.createdByUserId = std::move(creator);
    f.visibleToUserIds = std::move(grants);
    return Order(std::move(f));
}

QStringList listSortIds(const std::vector<Order> &orders)
{
    QStringList ids;
    for (const Order &order : orders)
        ids.append(order.id());
    return ids;
}

TEST(OrderListSortTest, NewestFirstThenNumberedByNumberAndUnitThenByIdDescending)
{
    // The last argument is one microsecond. "newest" is a single microsecond later, so a
    // comparison cut to milliseconds would drop it among the ties.
    const LocalDateTime same(2025, 3, 5, 14, 30, 0, 0, 1);
    const std::vector<Order> orders = {
        listSortOrder("old", LocalDateTime(2025, 3, 4, 9, 0)),
        listSortOrder("a", same),
        listSortOrder("n3000u1", same, 3000, 1),
        listSortOrder("newest", LocalDateTime(2025, 3, 5, 14, 30, 0, 0, 2)),
        listSortOrder("c", same),
        listSortOrder("n3000u3", same, 3000, 3),
        listSortOrder("n3100", same, 3100, 1),
        listSortOrder("b", same),
    };
    const std::vector<Order> sorted = OrderListSort::sortOrdersForDisplay(orders);
    EXPECT_EQ(listSortIds(sorted), QStringList({"newest", "n3100", "n3000u3", "n3000u1", "c", "b", "a", "old"}));
    // The input stays as it was.
    EXPECT_EQ(listSortIds(orders).first(), QStringLiteral("old"));

    // A negative result puts the first argument first. Swapping the arguments has to turn the
    // sign, and an order compared with itself has to give 0, or sorting by this function would not
    // be well defined.
    EXPECT_LT(OrderListSort::compareOrdersByDateDesc(orders.at(3), orders.at(0)), 0);
    EXPECT_GT(OrderListSort::compareOrdersByDateDesc(orders.at(0), orders.at(3)), 0);
    EXPECT_EQ(OrderListSort::compareOrdersByDateDesc(orders.at(1), orders.at(1)), 0);
    EXPECT_LT(OrderListSort::compareOrdersByDateDesc(orders.at(2), orders.at(1)), 0);
}

TEST(OrderListSortTest, UtcAndLocalCreationTimesCompareAsInstants)
{
    const test::ScopedLocalTimeZone zone("Asia/Tokyo");
    // 09:00 in Tokyo is 00:00 UTC: the UTC value at 00:30 is the later one.
    const Order local = listSortOrder("local", LocalDateTime(2025, 3, 5, 9, 0));
    const Order utc = listSortOrder("utc", LocalDateTime(2025, 3, 5, 0, 30, 0, 0, 0, true));
    // Comparing the clock fields alone would put 09:00 before 00:30 and reverse this list.
    EXPECT_EQ(listSortIds(OrderListSort::sortOrdersForDisplay({local, utc})), QStringList({"utc", "local"}));
}

TEST(OrderVisibilityTest, QuoteOnlyUsersSeeTheirOwnAndSharedOrdersAndCreateNone)
{
    const AppUser quotes =
        AppUser(QStringLiteral("member-q"), QStringLiteral("Ece"), QStringLiteral("ece@firma.test")).copyWith({.createQuotes = true});
    const AppUser approver =
        AppUser(QStringLiteral("member-a"), QStringLiteral("Ali"), QStringLiteral("ali@firma.test")).copyWith({.approveOrders = true});
    const std::vector<Order> orders = {
        listSortOrder("own", LocalDateTime(2025, 3, 1), std::nullopt, 1, QStringLiteral("member-q")),
        listSortOrder("shared", LocalDateTime(2025, 3, 3), std::nullopt, 1, QStringLiteral("uid-x"), {"member-z", "member-q"}),
        listSortOrder("other", LocalDateTime(2025, 3, 4), std::nullopt, 1, QStringLiteral("uid-x")),
        listSortOrder("anonymous", LocalDateTime(2025, 3, 2), std::nullopt, 1, std::nullopt),
    };
    // "own" passes by its creator and "shared" by the list of granted users, where the viewer
    // stands second. "anonymous" has neither, so it stays hidden. The result is also sorted,
    // newest first, unlike the input.
    EXPECT_EQ(listSortIds(OrderVisibility::filterForViewer(orders, quotes)), QStringList({"shared", "own"}));
    EXPECT_EQ(listSortIds(OrderVisibility::filterForViewer(orders, approver)), QStringList({"other", "shared", "anonymous", "own"}));
    EXPECT_FALSE(OrderVisibility::canCreateOrder(quotes));
    EXPECT_FALSE(OrderVisibility::canViewOrder(orders.at(2), quotes));
    EXPECT_TRUE(OrderVisibility::canViewOrder(orders.at(1), quotes));
}

} // namespace
