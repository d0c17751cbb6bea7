#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"
#include "platform/cloud/cloud_map.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// An order's revisions as stored now.
struct OrderRevisionsOfOrder {
    // By revision number; documents that do not read are left out.
    std::vector<OrderRevision> revisions;
    // The highest number of every stored revision, also of one that does not read otherwise; 0
    // for none.
    int highestNumber = 0;
    // Whether any stored revision is pending, also one that does not read otherwise.
    bool hasPending = false;
};

// What one workflow step reads. In the cloud every read belongs to the step's transaction: when a
// document read changes before the commit, the step runs again on what is stored then.
class OrderRevisionWorkflowReads {
public:
    virtual ~OrderRevisionWorkflowReads() = default;

    virtual QCoro::Task<std::optional<OrderRevision>> revision(QString revisionId) = 0;
    virtual QCoro::Task<OrderRevisionsOfOrder> revisionsOfOrder(QString orderId) = 0;
    virtual QCoro::Task<std::optional<Order>> order(QString orderId) = 0;
    virtual QCoro::Task<std::optional<Offer>> offer(QString offerId) = 0;
};

// What one workflow step writes, all together.
struct OrderRevisionWorkflowWrites {
    struct OrderPatch {
        // The whole changed order, for the local copy.
        Order order;
        // The fields the step changed, in their stored form.
        CloudMap fields;
    };
    struct OfferGrants {
        QString offerId;
        QStringList visibleToUserIds;
    };

    // Created or replaced whole.
    std::vector<OrderRevision> revisions;
    std::vector<OrderPatch> orders;
    std::vector<FinancialRecord> financialRecords;
    std::vector<OfferGrants> offerGrants;
    QStringList deletedOfferIds;

    int count() const
    {
        return int(revisions.size() + orders.size() + financialRecords.size() + offerGrants.size()) + int(deletedOfferIds.size());
    }
};

// A workflow step: reads, checks and answers its writes; none writes nothing (a check refused).
// Steps run again from the start when the store retries, so they keep no state between runs.
using OrderRevisionWorkflowStep = std::function<QCoro::Task<std::optional<OrderRevisionWorkflowWrites>>(OrderRevisionWorkflowReads &)>;

// Runs the workflow's steps: in the cloud as one transaction each (all or nothing, the local
// copies following the commit), locally one write after the other through the local stores.
class OrderRevisionWorkflowStore {
public:
    virtual ~OrderRevisionWorkflowStore() = default;

    // The writes as stored, or none when the step refused. A step's failure writes nothing.
    virtual QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> run(OrderRevisionWorkflowStep step) = 0;
};

} // namespace quorvalin
