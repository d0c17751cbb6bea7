/*
 * Decides which orders' revisions a badge read takes in, and reduces a list of revisions to sets
 * of order ids. The ids are held twice: a sorted list for comparing and chunking, and a hash set
 * for the lookup made per revision. A whole-collection scope leaves both empty and relies on its
 * flag.
 */
#include "features/order_revisions/repositories/order_revision_read_scope.h"

#include "features/offers/utils/order_visibility.h"

namespace quorvalin {

OrderRevisionReadScope OrderRevisionReadScope::wholeCollection()
{
    OrderRevisionReadScope scope;
    scope.m_whole = true;
    return scope;
}

OrderRevisionReadScope OrderRevisionReadScope::ofOrders(const QStringList &orderIds)
{
    OrderRevisionReadScope scope;
    scope.m_orderIds = orderIds;
    scope.m_orderIds.removeAll(QString());
    // Sorted, so that the same orders make the same scope whatever order the list holds them in.
    scope.m_orderIds.sort();
    // Leaves the sorted order intact: "b", "", "a", "b" ends as "a", "b".
    scope.m_orderIds.removeDuplicates();
    scope.m_orderIdSet = QSet<QString>(scope.m_orderIds.begin(), scope.m_orderIds.end());
    return scope;
}

OrderRevisionReadScope OrderRevisionReadScope::forViewer(const std::optional<AppUser> &viewer, const QStringList &orderIds)
{
    // An empty scope that is not whole covers no order.
    if (!viewer)
        return ofOrders({});
    return readsWholeCollection(viewer) ? wholeCollection() : ofOrders(orderIds);
}

bool OrderRevisionReadScope::readsWholeCollection(const std::optional<AppUser> &viewer)
{
    return viewer && OrderVisibility::canViewAllOrders(*viewer);
}

// With 65 ids the runs start at 0, 30 and 60 and hold 30, 30 and 5. No runs can mean everything or
// nothing, so isWholeCollection has to be asked first.
std::vector<QStringList> OrderRevisionReadScope::chunks() const
{
    std::vector<QStringList> runs;
    for (qsizetype start = 0; start < m_orderIds.size(); start += kChunkSize)
        runs.push_back(m_orderIds.mid(start, kChunkSize));
    return runs;
}

QSet<QString> OrderRevisionReadScope::pendingOrderIdsOf(const std::vector<OrderRevision> &revisions) const
{
    QSet<QString> ids;
    for (const OrderRevision &revision : revisions) {
        if (isPendingRevisionStatus(revision.status()) && covers(revision.orderId()))
            ids.insert(revision.orderId());
    }
    return ids;
}

// Pending ids are added only after the revised ones, so they are always a subset of them.
OrderRevisionBadgeSets OrderRevisionReadScope::badgeSetsOf(const std::vector<OrderRevision> &revisions) const
{
    OrderRevisionBadgeSets sets;
    for (const OrderRevision &revision : revisions) {
        if (!covers(revision.orderId()))
            continue;
        sets.revisedOrderIds.insert(revision.orderId());
        if (isPendingRevisionStatus(revision.status()))
            sets.pendingOrderIds.insert(revision.orderId());
    }
    return sets;
}

} // namespace quorvalin
