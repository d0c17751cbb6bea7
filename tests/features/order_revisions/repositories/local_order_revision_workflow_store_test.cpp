/*
 * Drives a real revision controller over preference-backed repositories held in memory, and checks
 * what a request and an approval leave in the revision, order and financial record stores. The
 * fixture builds the repositories on one PreferenceStore and gives the workflow store their
 * addresses, so a test seeds and reads back through the same objects the workflow writes to. The
 * steps of the test depend on each other: the order is saved, a revision is requested, an offer is
 * stored and tied to it, and only then is it approved.
 */
#include "features/order_revisions/repositories/local_order_revision_workflow_store.h"

#include "features/offers/repositories/local_offer_repository.h"
#include "features/order_revisions/controllers/order_revision_controller.h"
#include "features/order_revisions/repositories/local_order_revision_repository.h"
#include "features/orders/repositories/local_financial_record_repository.h"
#include "features/orders/repositories/local_order_repository.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"
#include "support/order_store_samples.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

AppUser localWorkflowManager()
{
    return AppUser(QStringLiteral("u-local"), QStringLiteral("Local"), QStringLiteral("local@example.com")).copyWith({.isManager = true});
}

// The device's own stores in memory, and a controller over them as a signed-in manager.
class LocalOrderRevisionWorkflowStoreTest : public ::testing::Test {
protected:
    LocalOrderRevisionWorkflowStoreTest()
        : preferences(std::make_shared<MemoryPreferenceBackend>()), revisions(&preferences, company()), orders(&preferences, company()),
          offers(&preferences, company()), records(&preferences, company()),
          store(LocalOrderRevisionWorkflowStore::Stores{&revisions, &orders, &offers, &records},
                [] { return std::optional<AppUser>(localWorkflowManager()); })
    {
    }

    static std::function<std::optional<QString>()> company()
    {
        return [] { return std::optional<QString>(QStringLiteral("c1")); };
    }

    OrderRevisionController controllerFor(const Order &order)
    {
        OrderRevisionWorkflowServices services;
        // Hands out a reference to the fixture's own store, so the controller must not be used
        // after the fixture is gone.
        services.store = [this]() -> OrderRevisionWorkflowStore & { return store; };
        services.currentUser = [] { return std::optional<AppUser>(localWorkflowManager()); };
        services.ownerId = [](const std::optional<AppUser> &user) { return std::optional<QString>(user->id()); };
        // Treats each revision as a group of one, so an approval here concerns a single order.
        services.pendingMembers = [](OrderRevision revision) -> QCoro::Task<std::vector<OrderRevision>> {
            co_return std::vector<OrderRevision>{revision};
        };
        // Asks the repository on each call, so a revision saved by one request is seen by the next
        // one.
        services.pendingRevisionOf = [this](QString orderId) { return revisions.getPendingRevisionByOrderId(std::move(orderId)); };
        services.productionStages = [] { return QStringList{QStringLiteral("Cutting")}; };
        services.kdvRate = [] { return 20.0; };
        services.now = [] { return LocalDateTime(2025, 6, 2, 10, 30); };
        services.uuid = [] { return QStringLiteral("5f0c2a8e-1b7d-4c3a-9e21-7d4b6a0c9f13"); };
        return OrderRevisionController(order, {}, std::move(services));
    }

    // Declaration order matters: members are built from top to bottom and destroyed in reverse, so
    // the preferences outlive the repositories that point to them, and those outlive the workflow
    // store.
    PreferenceStore preferences;
    LocalOrderRevisionRepository revisions;
    LocalOrderRepository orders;
    LocalOfferRepository offers;
    LocalFinancialRecordRepository records;
    LocalOrderRevisionWorkflowStore store;
};

TEST_F(LocalOrderRevisionWorkflowStoreTest, RequestThenApprovalWriteEveryRecordIntoTheDevicesStores)
{
    const Order order = test::storeSampleOrder(QStringLiteral("o-1"), [](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.workOrderNumber = 3001;
    });
    test::run(orders.saveOrder(order));
    OrderRevisionController controller = controllerFor(order);
    const std::optional<OrderRevision> requested = test::run(controller.submitRevisionRequest({}, OrderRevisionRequestedConfiguration{}));
    ASSERT_TRUE(requested);
    EXPECT_EQ(test::run(revisions.getRevisionById(requested->id())), requested);
    // A second request meets the pending one.
    EXPECT_FALSE(test::run(controller.submitRevisionRequest({}, OrderRevisionRequestedConfiguration{})));

    Offer::Fields offer = test::sampleOffer(QStringLiteral("18F2A3C4B10-R1")).fields();
    offer.isRevision = true;
    // A figure to follow through the approval: the order must show 7 afterwards.
    offer.aFull = 7;
    test::run(offers.saveOffer(Offer(offer)));
    // Takes the place of attaching the offer through the controller: the status and the offer
    // reference are written straight to the repository.
    OrderRevisionCopyWith awaiting;
    awaiting.status = OrderRevisionStatus::pendingCustomerApproval;
    awaiting.revisionOfferId = offer.id;
    awaiting.revisionOfferNumber = offer.id;
    test::run(revisions.saveRevision(requested->copyWith(awaiting)));

    const std::optional<Order> approved = test::run(controller.approveRevision(requested->copyWith(awaiting)));
    ASSERT_TRUE(approved);
    EXPECT_EQ(test::run(orders.getOrderById(QStringLiteral("o-1"), localWorkflowManager()))->fields().aFull, 7);
    EXPECT_EQ(test::run(revisions.getRevisionById(requested->id()))->status(), OrderRevisionStatus::approved);
    // The lookup takes the order id and the number 1, as this is the first revision of the order;
    // the record must also name the revision by id.
    const std::optional<FinancialRecord> record = test::run(records.getFinancialRecord(QStringLiteral("o-1"), 1));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->orderRevisionId(), requested->id());
}

} // namespace
} // namespace quorvalin
