#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/order_revisions/repositories/local_order_revision_workflow_store.h"
#include "features/order_revisions/repositories/order_revision_workflow_store.h"

#include <functional>

namespace quorvalin {

// The workflow in the cloud: each step is one transaction over the revisions, orders, offers
// and financial records of the company, so that its checks hold for what it writes and its
// writes land all together or not at all. After the commit the device's copies follow.
class FirestoreOrderRevisionWorkflowStore final : public OrderRevisionWorkflowStore {
public:
    using ScopeResolver = std::function<FirestorePathResolver()>;

    // The local stores that take the copies; the active company's scope.
    explicit FirestoreOrderRevisionWorkflowStore(LocalOrderRevisionWorkflowStore::Stores localCopies);
    FirestoreOrderRevisionWorkflowStore(LocalOrderRevisionWorkflowStore::Stores localCopies, ScopeResolver scope);

    QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> run(OrderRevisionWorkflowStep step) override;

private:
    LocalOrderRevisionWorkflowStore::Stores m_localCopies;
    ScopeResolver m_scope;
};

} // namespace quorvalin
