#pragma once

#include "features/record_access/models/record_access_target.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

class OfferRepository;
class OrderRepository;
class OrderRevisionRepository;

// Writes a record's grant list, and keeps every offer of an order's chain (its source offer,
// the offer that defines it now and the offers of its revisions) shared exactly as the order.
// A grant list is written normalised: trimmed ids, no empty ids, no repeats, in granting order.
//
// Writes run one after another on the UI thread. A failure passes to the caller and stops
// there: what was written before it stays written, and the next sync repeats the rest.
class RecordAccessService {
public:
    // A null repository is a record kind this process does not have yet: an operation that
    // needs it fails with StateError before it writes anything.
    RecordAccessService(OfferRepository *offers, OrderRepository *orders, OrderRevisionRepository *revisions);

    // The process-wide service over the registry's repositories, made on first use.
    static RecordAccessService &instance();
    // Forgets the process-wide service (tests, together with the registry's reset); the next
    // instance() makes it again.
    static void resetInstanceForTests();

    // Writes the normalised ids into the offer or the order with recordId and returns them. For
    // an order the chain sync from linkedOfferId follows; an offer ignores linkedOfferId.
    QCoro::Task<QStringList> saveVisibleToUserIds(std::optional<QString> linkedOfferId, QString recordId,
                                                  RecordAccessTarget target, QStringList ids);
    // Replaces the grant list of every offer of the order's chain with the normalised ids,
    // each offer once.
    QCoro::Task<void> syncOrderOfferChainAccess(std::optional<QString> offerId, QString orderId, QStringList ids);

private:
    OfferRepository &requireOffers() const;
    OrderRepository &requireOrders() const;
    OrderRevisionRepository &requireRevisions() const;
    // The chain's offer ids in the order they are written.
    QCoro::Task<QStringList> readChainOfferIds(std::optional<QString> offerId, QString orderId);

    OfferRepository *m_offers;
    OrderRepository *m_orders;
    OrderRevisionRepository *m_revisions;
};

} // namespace quorvalin
