#pragma once

#include "features/order_revisions/repositories/order_revision_workflow_store.h"

namespace quorvalin {

class FinancialRecordRepository;
class OfferRepository;
class OrderRepository;
class OrderRevisionRepository;

// The workflow on the device's own stores: the step reads them, and its writes follow one after
// the other. Without a cloud there is no second writer to guard against.
class LocalOrderRevisionWorkflowStore final : public OrderRevisionWorkflowStore {
public:
    // The stores a workflow writes; each must outlive this one.
    struct Stores {
        OrderRevisionRepository *revisions = nullptr;
        OrderRepository *orders = nullptr;
        OfferRepository *offers = nullptr;
        FinancialRecordRepository *financialRecords = nullptr;
    };

    explicit LocalOrderRevisionWorkflowStore(Stores stores);

    QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> run(OrderRevisionWorkflowStep step) override;

    // Writes them into the stores in the order revisions, orders, financial records, offer
    // grants, offer deletions. Also how the local copies follow a cloud commit.
    static QCoro::Task<void> write(Stores stores, OrderRevisionWorkflowWrites writes);

private:
    Stores m_stores;
};

} // namespace quorvalin
