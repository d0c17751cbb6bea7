#pragma once

#include "features/auth/models/app_user.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/order_revision_badge_sets.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvalin {

// Which revisions a badge read covers. A viewer who sees every order reads the whole collection;
// anyone else only the revisions of the orders named (the orders that viewer sees), since the
// cloud lets such a viewer list revisions only by at most kChunkSize order ids at a time.
class OrderRevisionReadScope {
public:
    // The most order ids one cloud query may name.
    static constexpr int kChunkSize = 30;

    // No revision at all.
    OrderRevisionReadScope() = default;
    // Every revision.
    static OrderRevisionReadScope wholeCollection();
    // The revisions of these orders, a set: repeated and empty ids are dropped, the rest sorted.
    static OrderRevisionReadScope ofOrders(const QStringList &orderIds);
    // The whole collection for a viewer who sees every order, else the orders named. Nobody
    // signed in reads nothing.
    static OrderRevisionReadScope forViewer(const std::optional<AppUser> &viewer, const QStringList &orderIds);
    // Whether forViewer gives the whole collection, whatever the orders.
    static bool readsWholeCollection(const std::optional<AppUser> &viewer);

    bool isWholeCollection() const { return m_whole; }
    const QStringList &orderIds() const { return m_orderIds; }
    bool covers(const QString &orderId) const { return m_whole || m_orderIdSet.contains(orderId); }
    // The order ids in runs of at most kChunkSize; none for the whole collection.
    std::vector<QStringList> chunks() const;

    // Of the revisions given, those of the covered orders only.
    QSet<QString> pendingOrderIdsOf(const std::vector<OrderRevision> &revisions) const;
    OrderRevisionBadgeSets badgeSetsOf(const std::vector<OrderRevision> &revisions) const;

    bool operator==(const OrderRevisionReadScope &other) const { return m_whole == other.m_whole && m_orderIds == other.m_orderIds; }

private:
    bool m_whole = false;
    QStringList m_orderIds;
    QSet<QString> m_orderIdSet;
};

} // namespace quorvalin
