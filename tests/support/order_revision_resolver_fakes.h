/*
 * Serves revisions, financial records and offers from memory while writing every overridden lookup
 * into a list of strings, so that a test can check the sequence of reads as well as the answers. A
 * test fills the stores, runs the code that looks things up and compares `reads`. The entry is
 * written before the lookup, so a read that finds nothing still shows up. The three journals keep
 * separate lists, so the order between reads of different repositories is not recorded.
 */
#pragma once

#include "features/orders/models/financial_record.h"
#include "support/offer_repository_fakes.h"
#include "support/stub_order_repository.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin::test {

// Revisions in memory by order, each read journaled ("pending:<order>", "revisions:<order>").
class RevisionReadJournal : public StubOrderRevisionRepository {
public:
    std::vector<OrderRevision> stored;
    QStringList reads;

    QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString orderId) override
    {
        reads.append(QStringLiteral("revisions:") + orderId);
        std::vector<OrderRevision> ofOrder;
        for (const OrderRevision &revision : stored) {
            if (revision.orderId() == orderId)
                ofOrder.push_back(revision);
        }
        // `stored` may be filled in any sequence; the answer comes back ascending by revision
        // number.
        std::sort(ofOrder.begin(), ofOrder.end(),
                  [](const OrderRevision &a, const OrderRevision &b) { return a.revisionNumber() < b.revisionNumber(); });
        co_return ofOrder;
    }

    // The pending revision of the order with the highest number.
    QCoro::Task<std::optional<OrderRevision>> getPendingRevisionByOrderId(QString orderId) override
    {
        reads.append(QStringLiteral("pending:") + orderId);
        std::optional<OrderRevision> found;
        for (const OrderRevision &revision : stored) {
            const bool pending = revision.status() == OrderRevisionStatus::pendingOffer
                                 || revision.status() == OrderRevisionStatus::pendingCustomerApproval;
            // The strict comparison keeps the first stored revision when two pending ones share a
            // number.
            if (revision.orderId() == orderId && pending && (!found || revision.revisionNumber() > found->revisionNumber()))
                found = revision;
        }
        co_return found;
    }
};

// Financial records by order and revision number, each read journaled ("record:<order>:<n>").
class FinancialRecordReadJournal : public StubFinancialRecordRepository {
public:
    // Keyed "<order>:<n>", so order-1 with revision 2 is found under "order-1:2".
    QMap<QString, FinancialRecord> stored;
    QStringList reads;

    void put(const QString &orderId, int revisionNumber, const QString &sourceOfferId)
    {
        FinancialRecord::Fields fields;
        fields.id = orderId + QStringLiteral("_rev_") + QString::number(revisionNumber);
        fields.orderId = orderId;
        fields.sourceOfferId = sourceOfferId;
        // A second put for the same order and number replaces the first. The number goes into the
        // key and the id ("order-1_rev_2"), not into a field of its own.
        stored.insert(orderId + QLatin1Char(':') + QString::number(revisionNumber), FinancialRecord(std::move(fields)));
    }

    QCoro::Task<std::optional<FinancialRecord>> getFinancialRecord(QString orderId, int revisionNumber) override
    {
        const QString key = orderId + QLatin1Char(':') + QString::number(revisionNumber);
        reads.append(QStringLiteral("record:") + key);
        if (!stored.contains(key))
            co_return std::nullopt;
        const FinancialRecord record = stored.value(key);
        co_return record;
    }
};

// Offers in memory, each read by id journaled.
class OfferReadJournal : public InMemoryOfferRepository {
public:
    QStringList reads;

    QCoro::Task<std::optional<Offer>> getOfferById(QString id) override
    {
        reads.append(id);
        // The qualified call reaches the base lookup; an unqualified one would come back to this
        // override and recurse.
        auto reading = InMemoryOfferRepository::getOfferById(id);
        const std::optional<Offer> offer = co_await reading;
        co_return offer;
    }
};

} // namespace quorvalin::test
