/*
 * Checks how reading order revisions is limited to a set of orders or opened to the whole
 * collection. A scope comes from a list of order ids or from a viewer's rights; it then splits its
 * ids into chunks, tells whether it covers an order, and filters revisions into the sets of
 * pending and revised orders.
 */
#include "features/order_revisions/repositories/order_revision_read_scope.h"
#include "support/order_revision_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

QStringList readScopeOrderIds(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(QStringLiteral("o%1").arg(i));
    return ids;
}

TEST(OrderRevisionReadScopeTest, OrderIdsComeInRunsOfThirty)
{
    // For example, 61 ids give two full chunks and one with a single id, while no ids give no
    // chunk at all rather than an empty one.
    const struct {
        int count;
        std::vector<int> runs;
    } cases[] = {{0, {}}, {1, {1}}, {30, {30}}, {31, {30, 1}}, {61, {30, 30, 1}}};
    for (const auto &chunkCase : cases) {
        SCOPED_TRACE(chunkCase.count);
        QStringList ids = readScopeOrderIds(chunkCase.count);
        // The numbers are not padded, so as text "o10" sorts before "o2". The scope returns its
        // ids sorted, and the expected list needs the same order.
        ids.sort();
        const std::vector<QStringList> chunks = OrderRevisionReadScope::ofOrders(ids).chunks();
        std::vector<int> sizes;
        QStringList joined;
        for (const QStringList &chunk : chunks) {
            sizes.push_back(int(chunk.size()));
            joined.append(chunk);
        }
        EXPECT_EQ(sizes, chunkCase.runs);
        EXPECT_EQ(joined, ids);
    }
    // A scope without orders has no chunks either, so an empty result does not tell the two apart;
    // isWholeCollection does.
    EXPECT_TRUE(OrderRevisionReadScope::wholeCollection().chunks().empty());
}

TEST(OrderRevisionReadScopeTest, TheOrdersAreASet)
{
    // Four entries shrink to two: the blank is dropped, the repeated "b" counts once and the
    // result is sorted.
    const OrderRevisionReadScope scope = OrderRevisionReadScope::ofOrders({"b", "", "a", "b"});
    EXPECT_EQ(scope.orderIds(), (QStringList{"a", "b"}));
    EXPECT_TRUE(scope.covers("a"));
    EXPECT_FALSE(scope.covers("c"));
    EXPECT_FALSE(scope.covers(""));
    EXPECT_EQ(scope, OrderRevisionReadScope::ofOrders({"a", "b"}));
    EXPECT_FALSE(scope == OrderRevisionReadScope::ofOrders({"a"}));
    EXPECT_FALSE(scope == OrderRevisionReadScope::wholeCollection());
}

TEST(OrderRevisionReadScopeTest, OnlyViewersWhoSeeEveryOrderReadTheWholeCollection)
{
    const AppUser base(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("ada@x.com"));
    // Each viewer has at most one right, so a case shows the effect of that right alone.
    const struct {
        const char *name;
        std::optional<AppUser> viewer;
        bool whole;
    } cases[] = {
        {"manager", base.copyWith({.isManager = true}), true},
        {"root", base.copyWith({.isRoot = true}), true},
        {"viewAllRecords", base.copyWith({.viewAllRecords = true}), true},
        {"approveOrders", base.copyWith({.approveOrders = true}), true},
        {"enterProductionStages", base.copyWith({.enterProductionStages = true}), true},
        {"enterAssemblyAndDelivery", base.copyWith({.enterAssemblyAndDelivery = true}), true},
        {"createQuotes", base.copyWith({.createQuotes = true}), false},
        {"createOrders", base.copyWith({.createOrders = true}), false},
        {"no flag", base, false},
        {"nobody", std::nullopt, false},
    };
    for (const auto &viewerCase : cases) {
        SCOPED_TRACE(viewerCase.name);
        const OrderRevisionReadScope scope = OrderRevisionReadScope::forViewer(viewerCase.viewer, {"o1"});
        EXPECT_EQ(scope.isWholeCollection(), viewerCase.whole);
        if (!viewerCase.whole) {
            // A viewer with limited rights keeps the order ids passed in. Without a viewer they
            // are ignored and the scope covers nothing.
            EXPECT_EQ(scope.orderIds(), viewerCase.viewer ? QStringList{"o1"} : QStringList{});
        }
    }
}

TEST(OrderRevisionReadScopeTest, BadgeSetsKeepToTheCoveredOrders)
{
    // Order o2 has a cancelled and a pending revision, so it must count as pending in spite of the
    // first. Any status, even cancelled or rejected, makes an order count as revised.
    const std::vector<OrderRevision> revisions = {
        sampleRevision("r1", "o1", 1, OrderRevisionStatus::pendingOffer),
        sampleRevision("r2", "o2", 1, OrderRevisionStatus::cancelled),
        sampleRevision("r3", "o2", 2, OrderRevisionStatus::pendingCustomerApproval),
        sampleRevision("r4", "o3", 1, OrderRevisionStatus::approved),
        sampleRevision("r5", "o4", 1, OrderRevisionStatus::rejected),
    };
    const OrderRevisionBadgeSets whole = OrderRevisionReadScope::wholeCollection().badgeSetsOf(revisions);
    EXPECT_EQ(whole.pendingOrderIds, (QSet<QString>{"o1", "o2"}));
    EXPECT_EQ(whole.revisedOrderIds, (QSet<QString>{"o1", "o2", "o3", "o4"}));
    // Leaves out o1, which is pending, and o4, which is revised, so both sets must shrink.
    const OrderRevisionReadScope some = OrderRevisionReadScope::ofOrders({"o2", "o3"});
    EXPECT_EQ(some.badgeSetsOf(revisions).pendingOrderIds, QSet<QString>{"o2"});
    EXPECT_EQ(some.badgeSetsOf(revisions).revisedOrderIds, (QSet<QString>{"o2", "o3"}));
    EXPECT_EQ(some.pendingOrderIdsOf(revisions), QSet<QString>{"o2"});
}

} // namespace
