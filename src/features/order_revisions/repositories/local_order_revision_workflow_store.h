#pragma once

#include "features/auth/models/app_user.h"
#include "features/order_revisions/repositories/order_revision_workflow_store.h"

#include <functional>
#include <optional>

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

    // Whom the order store answers: those orders only that this user may see.
    using Viewer = std::function<std::optional<AppUser>()>;

    // Without a viewer, the signed-in user of AuthController.
    explicit LocalOrderRevisionWorkflowStore(Stores stores, Viewer viewer = {});

    QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> run(OrderRevisionWorkflowStep step) override;

    // Writes them into the stores in the order revisions, orders, financial records, offer
    // grants, offer deletions. Also how the local copies follow a cloud commit.
    static QCoro::Task<void> write(Stores stores, OrderRevisionWorkflowWrites writes);

private:
    Stores m_stores;
    Viewer m_viewer;
};

} // namespace quorvalin
