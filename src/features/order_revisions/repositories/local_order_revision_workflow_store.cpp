/*
 * Runs one workflow step against the device's repositories. The step reads through an adapter that
 * forwards to those repositories and returns the writes it wants. These are then saved one awaited
 * call at a time, and handed back to the caller once the last save is done. An exception from any
 * read or save ends the run there, so the saves after it do not happen.
 */
#include "features/order_revisions/repositories/local_order_revision_workflow_store.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/order_repository.h"
#include "platform/errors/state_error.h"

#include <algorithm>
#include <memory>

namespace quorvalin {

namespace {

// The viewer is fixed when the reads are made, so each order read of one step is answered for the
// same user.
class LocalWorkflowReads final : public OrderRevisionWorkflowReads {
public:
    LocalWorkflowReads(LocalOrderRevisionWorkflowStore::Stores stores, std::optional<AppUser> viewer)
        : m_stores(stores), m_viewer(std::move(viewer))
    {
    }

    QCoro::Task<std::optional<OrderRevision>> revision(QString revisionId) override
    {
        auto reading = m_stores.revisions->getRevisionById(revisionId);
        const std::optional<OrderRevision> found = co_await reading;
        co_return found;
    }

    QCoro::Task<OrderRevisionsOfOrder> revisionsOfOrder(QString orderId) override
    {
        auto reading = m_stores.revisions->getRevisionsByOrderId(orderId);
        OrderRevisionsOfOrder found;
        found.revisions = co_await reading;
        for (const OrderRevision &revision : found.revisions) {
            // The highest number is sought, not the count, and the list need not be sorted:
            // revisions 1, 4 and 2 give 4.
            found.highestNumber = std::max(found.highestNumber, revision.revisionNumber());
            const OrderRevisionStatus status = revision.status();
            // Once set it stays set, so one revision in either waiting status is enough, whatever
            // follows it.
            found.hasPending = found.hasPending || status == OrderRevisionStatus::pendingOffer
                               || status == OrderRevisionStatus::pendingCustomerApproval;
        }
        co_return found;
    }

    QCoro::Task<std::optional<Order>> order(QString orderId) override
    {
        auto reading = m_stores.orders->getOrderById(orderId, m_viewer);
        const std::optional<Order> found = co_await reading;
        co_return found;
    }

    QCoro::Task<std::optional<Offer>> offer(QString offerId) override
    {
        auto reading = m_stores.offers->getOfferById(offerId);
        const std::optional<Offer> found = co_await reading;
        co_return found;
    }

private:
    LocalOrderRevisionWorkflowStore::Stores m_stores;
    std::optional<AppUser> m_viewer;
};

// All four are required, even for a step that touches one, so a missing store fails before
// anything is read or written.
void requireWorkflowStores(const LocalOrderRevisionWorkflowStore::Stores &stores)
{
    if (!stores.revisions || !stores.orders || !stores.offers || !stores.financialRecords)
        throw StateError(QStringLiteral("The revision workflow needs the revision, order, offer and financial record stores."));
}

} // namespace

// The fallback asks for the signed-in user at each run, so a change of user counts from the next
// run on.
LocalOrderRevisionWorkflowStore::LocalOrderRevisionWorkflowStore(Stores stores, Viewer viewer)
    : m_stores(stores), m_viewer(viewer ? std::move(viewer) : Viewer([] { return AuthController::instance().currentUser(); }))
{
}

QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> LocalOrderRevisionWorkflowStore::run(OrderRevisionWorkflowStep step)
{
    requireWorkflowStores(m_stores);
    // The callable and the reads stay in this coroutine's frame until the step ends; a coroutine
    // lambda finds its captures in the callable, not in its own frame.
    const OrderRevisionWorkflowStep ownStep = step;
    LocalWorkflowReads reads(m_stores, m_viewer());
    auto stepping = ownStep(reads);
    const std::optional<OrderRevisionWorkflowWrites> writes = co_await stepping;
    // No writes means the step declined, and nothing is saved.
    if (!writes)
        co_return std::nullopt;
    // The writes are passed as a copy, so they can still be returned afterwards.
    auto writing = write(m_stores, *writes);
    co_await writing;
    co_return writes;
}

// Being static, it can be called without run, hence its own check of the stores. The parameters
// are values, so the loop references stay valid across each wait.
QCoro::Task<void> LocalOrderRevisionWorkflowStore::write(Stores stores, OrderRevisionWorkflowWrites writes)
{
    requireWorkflowStores(stores);
    for (const OrderRevision &revision : writes.revisions) {
        auto saving = stores.revisions->saveRevision(revision);
        co_await saving;
    }
    for (const OrderRevisionWorkflowWrites::OrderPatch &patch : writes.orders) {
        auto saving = stores.orders->saveOrder(patch.order);
        co_await saving;
    }
    for (const FinancialRecord &record : writes.financialRecords) {
        auto saving = stores.financialRecords->saveFinancialRecord(record);
        co_await saving;
    }
    for (const OrderRevisionWorkflowWrites::OfferGrants &grants : writes.offerGrants) {
        auto updating = stores.offers->updateVisibleToUserIds(grants.offerId, grants.visibleToUserIds);
        co_await updating;
    }
    // Deletions come last, so an offer that is also given grants is updated while it still exists.
    for (const QString &offerId : writes.deletedOfferIds) {
        auto deleting = stores.offers->deleteOffer(offerId);
        co_await deleting;
    }
}

} // namespace quorvalin
