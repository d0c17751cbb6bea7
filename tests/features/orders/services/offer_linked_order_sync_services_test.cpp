/*
 * Checks how an edit to an offer is carried into the orders it governs and into their financial
 * records, once for contact data and once for pricing. The services get their collaborators from a
 * bundle of functions, here backed by in-memory stores that record reads and writes and can be
 * told to fail. For each order the order itself is written first, then its current record is read
 * and, if it belongs to the edited offer, updated. The last tests go through
 * OrdersOfferLinkedOrderSync, which wraps both services and adds lookups and cost updates for
 * revisions. Stores must be filled, and failures set, before a sync is run.
 */
#include "features/offers/services/offer_linked_order_sync.h"
#include "features/order_revisions/repositories/local_order_revision_repository.h"
#include "features/orders/services/offer_linked_order_contact_sync_service.h"
#include "features/orders/services/offer_linked_order_pricing_sync_service.h"
#include "features/orders/services/orders_offer_linked_order_sync.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/offer_record_samples.h"
#include "support/order_revision_samples.h"
#include "support/stub_order_repository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Orders kept in memory; writes are recorded and the write named in failOnWrite fails.
class SyncOrderStore final : public StubOrderRepository {
public:
    // Full writes land here, which is the route the pricing sync takes. The write is counted
    // before the failure check and recorded after it, so a failed write raises the counter but
    // leaves no entry in saved and no change in orders.
    QCoro::Task<void> saveOrder(Order order) override
    {
        // Counting starts at 1 for the first write, so failOnWrite = 2 lets one order through and
        // fails the next. The default of 0 never matches. The counter is shared with
        // updateOrderFields.
        const bool fails = ++writes == failOnWrite;
        if (fails)
            throw CloudException::unavailable();
        saved.push_back(order.id());
        put(order);
        co_return;
    }
    // Partial writes land here, which is the route the contact sync takes. The patch is only
    // recorded, while the complete order given with it is what gets stored, so tests have to check
    // the patch and the order separately.
    QCoro::Task<void> updateOrderFields(CloudMap patch, Order order, QString orderId) override
    {
        const bool fails = ++writes == failOnWrite;
        if (fails)
            throw CloudException::unavailable();
        patches.push_back({orderId, patch});
        put(order);
        co_return;
    }

    // Replaces an order with the same id in place, so a rewrite neither duplicates it nor changes
    // its position in later lookups.
    void put(const Order &order)
    {
        auto found = std::find_if(orders.begin(), orders.end(), [&](const Order &held) { return held.id() == order.id(); });
        if (found != orders.end())
            *found = order;
        else
            orders.push_back(order);
    }
    // The id must belong to a held order, because the search result is dereferenced directly. The
    // reference points into the vector and is only good until that vector is changed or replaced.
    const Order &byId(const QString &id) const
    {
        return *std::find_if(orders.begin(), orders.end(), [&](const Order &held) { return held.id() == id; });
    }

    // As the lookup answers: made from the offer, then governed by it, each id once.
    std::vector<Order> ordersOfOffer(const QString &offerId) const
    {
        std::vector<Order> found;
        std::set<QString> ids;
        // The first pass matches on the source offer and the second on the active one, so the
        // first kind comes first in the result whatever the storage order. With offer Y in the
        // test below, "pending" is found in the first pass and "moved" in the second, although
        // "moved" is stored earlier. An order linked both ways is kept once through the id set.
        for (const bool active : {false, true}) {
            for (const Order &order : orders) {
                const bool linked = active ? order.activeSourceOfferId() == offerId : order.sourceOfferId() == offerId;
                // No filtering by status or by which offer governs happens here. Cancelled and
                // moved orders are returned as well, so leaving them out is up to the services
                // under test.
                if (linked && ids.insert(order.id()).second)
                    found.push_back(order);
            }
        }
        return found;
    }

    std::vector<Order> orders;
    int writes = 0;
    int failOnWrite = 0;
    std::vector<QString> saved;
    std::vector<std::pair<QString, CloudMap>> patches;
};

// Financial records keyed by document id, with separate lists for reads, contact updates and
// pricing updates so that a test can tell which path touched which record.
class SyncRecordStore final : public StubFinancialRecordRepository {
public:
    QCoro::Task<std::optional<FinancialRecord>> getFinancialRecord(QString orderId, int revisionNumber) override
    {
        const QString id = FinancialRecord::documentId(orderId, revisionNumber);
        // Noted before the failure check, so an attempted read that fails is listed too. The entry
        // is the document id, which shows whether the base record or a revision's record was asked
        // for.
        reads.push_back(id);
        if (failReads)
            throw CloudException::unavailable();
        const auto found = records.find(id);
        if (found == records.end())
            co_return std::nullopt;
        const FinancialRecord record = found->second;
        co_return record;
    }
    QCoro::Task<void> updateCustomerInfo(FinancialRecord record) override
    {
        // The two write methods fail with different codes: permission denied here and not found in
        // updatePricing. The code that reaches the caller therefore tells which of them failed.
        if (failWrites)
            throw CloudException::permissionDenied();
        customerUpdates.push_back(record.id());
        records.insert_or_assign(record.id(), record);
        co_return;
    }
    QCoro::Task<void> updatePricing(FinancialRecord record) override
    {
        if (failWrites)
            throw CloudException::notFound();
        pricingUpdates.push_back(record.id());
        records.insert_or_assign(record.id(), record);
        co_return;
    }

    std::map<QString, FinancialRecord> records;
    std::vector<QString> reads;
    std::vector<QString> customerUpdates;
    std::vector<QString> pricingUpdates;
    bool failReads = false;
    bool failWrites = false;
};

// The edited offer, whose contact and pricing values differ from those in syncOrder and
// syncRecord, so each copied field is visible as a change. With the default quantity of 3, one
// unit costs 30000 / 3 = 10000 without VAT and 36000 / 3 = 12000 with it.
Offer syncOffer(const char *id, std::int64_t quantity = 3, std::optional<double> rate = 32.5)
{
    Offer::Fields fields = sampleOffer(QString::fromLatin1(id)).fields();
    fields.customerTitle = QStringLiteral("Yeni Ünvan A.Ş.");
    fields.city = QStringLiteral("Bursa");
    fields.contactName = QStringLiteral("Mehmet Kaya");
    fields.contactPhone = QStringLiteral("+905321112233");
    fields.quantity = quantity;
    fields.currency = QStringLiteral("USD");
    fields.priceExclVat = 30000;
    fields.priceInclVat = 36000;
    fields.exchangeRate = rate;
    fields.isAssemblyExcluded = true;
    fields.paymentType = QStringLiteral("Vadeli");
    return Offer(std::move(fields));
}

// An order still carrying the old contact and price values. Without an active offer the source
// offer governs it. The active revision number selects which financial record counts as its
// current one.
Order syncOrder(const char *id, const char *sourceOfferId, std::optional<QString> activeOfferId = std::nullopt,
                OrderStatus status = OrderStatus::approved, int activeRevision = 0)
{
    Order::Fields fields;
    fields.id = QString::fromLatin1(id);
    fields.sourceOfferId = QString::fromLatin1(sourceOfferId);
    fields.activeSourceOfferId = std::move(activeOfferId);
    fields.activeRevisionNumber = activeRevision;
    fields.status = status;
    fields.workOrderNumber = 3000;
    fields.customerTitle = QStringLiteral("Eski Ünvan");
    fields.city = QStringLiteral("İzmir");
    fields.contactName = QStringLiteral("Ayşe");
    fields.contactPhone = QStringLiteral("+905320000000");
    fields.sourceOfferCurrency = QStringLiteral("TL");
    fields.sourceOfferUnitPriceExclVat = 1;
    fields.sourceOfferUnitPriceInclVat = 1.2;
    fields.sourceOfferExchangeRate = 30.0;
    return Order(std::move(fields));
}

// A record with the old values, stored under the id that the order id and revision give: o2 with
// revision 2 becomes o2_rev_2, and revision 0 is plain o2. Its source offer id decides whether a
// sync may touch it.
FinancialRecord syncRecord(const QString &orderId, int revision, const char *sourceOfferId, const QString &title = QStringLiteral("Eski Ünvan"))
{
    FinancialRecord::Fields fields;
    fields.id = FinancialRecord::documentId(orderId, revision);
    fields.orderId = orderId;
    fields.workOrderNumber = 3000;
    fields.sourceOfferId = QString::fromLatin1(sourceOfferId);
    fields.customerTitle = title;
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 1;
    fields.priceInclVat = 1.2;
    fields.exchangeRate = 30.0;
    fields.revisionNumber = revision;
    return FinancialRecord(std::move(fields));
}

QStringList syncIds(const std::vector<Order> &orders)
{
    QStringList ids;
    for (const Order &order : orders)
        ids.append(order.id());
    return ids;
}

// Holds the stores and builds the dependency bundle from them. The stores are shared pointers so
// that a test can swap in a fresh one and still inspect what the services did to it.
class OfferLinkedOrderSyncServicesTest : public ::testing::Test {
protected:
    // The lambdas capture the pointers as they are at this moment. A bundle built earlier would go
    // on using the old stores after a test replaces them, which is why the two helpers below call
    // this anew for each sync.
    OfferLinkedOrderSyncDependencies dependencies()
    {
        OfferLinkedOrderSyncDependencies given;
        given.loadOrdersForOffer = [orders = orders](QString offerId) -> QCoro::Task<std::vector<Order>> {
            const std::vector<Order> found = orders->ordersOfOffer(offerId);
            co_return found;
        };
        given.orderRepository = [orders = orders] { return orders.get(); };
        given.financialRecordRepository = [records = records] { return records.get(); };
        given.orderRevisionRepository = [revisions = revisions] { return revisions.get(); };
        // The group's own rule is not the sync's business: the revision and one sibling.
        given.membersSharingOffer = [resolved = resolvedMembers](OrderRevision revision) -> QCoro::Task<std::vector<OrderRevision>> {
            // Keeps the id of each revision handed to the group rule, so a test can prove that the
            // rule was really consulted.
            resolved->append(revision.id());
            const std::vector<OrderRevision> members{revision, sampleRevision("sibling", "o9", 1, OrderRevisionStatus::approved,
                                                                              [](OrderRevision::Fields &f) { f.revisionOfferId = "T-R1"; })};
            co_return members;
        };
        return given;
    }
    // Drives the coroutine to its end and hands back the updated orders. The pricing counterpart
    // returns only how many orders were updated.
    std::vector<Order> syncContacts(const Offer &offer) { return run(OfferLinkedOrderContactSyncService::syncFromOffer(offer, dependencies())); }
    int syncPricing(const Offer &offer) { return run(OfferLinkedOrderPricingSyncService::syncFromOffer(offer, dependencies())); }

    std::shared_ptr<SyncOrderStore> orders = std::make_shared<SyncOrderStore>();
    std::shared_ptr<SyncRecordStore> records = std::make_shared<SyncRecordStore>();
    // Must stay declared before revisions: members are initialized in declaration order, and the
    // repository is given the raw pointer of this store.
    std::shared_ptr<PreferenceStore> revisionPreferences = std::make_shared<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
    std::shared_ptr<LocalOrderRevisionRepository> revisions =
        std::make_shared<LocalOrderRevisionRepository>(revisionPreferences.get(), [] { return std::optional<QString>(QStringLiteral("c1")); });
    std::shared_ptr<QStringList> resolvedMembers = std::make_shared<QStringList>();
};

// The only order belongs to Y, so editing X must not write an order and must not even look up a
// financial record.
TEST_F(OfferLinkedOrderSyncServicesTest, AnOfferWithoutOrdersWritesNothing)
{
    orders->orders = {syncOrder("o1", "Y")};
    EXPECT_TRUE(syncContacts(syncOffer("X")).empty());
    EXPECT_EQ(syncPricing(syncOffer("X")), 0);
    EXPECT_EQ(orders->writes, 0);
    EXPECT_TRUE(records->reads.empty());
}

// An order follows its active offer if it has one and its source offer otherwise. Each case is run
// for contacts and for pricing, so both services are held to the same selection.
TEST_F(OfferLinkedOrderSyncServicesTest, OnlyOrdersThatTheOfferGovernsAndThatAreNotCancelledAreUpdated)
{
    const struct {
        const char *name;
        const char *editedOffer;
        QStringList updated;
    } cases[] = {
        // "moved" was made from X, and the revision offer Y governs it now.
        {"the source offer", "X", {"plain", "both"}},
        {"the revision offer", "Y", {"pending", "moved"}},
        {"an unrelated offer", "Z", {}},
    };
    for (const auto &c : cases) {
        for (const bool pricing : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pricing ? " pricing" : " contacts"));
            // A fresh store for each run, since the previous run has already overwritten orders
            // and filled the write lists. The record store stays empty, so only orders are at
            // stake here.
            orders = std::make_shared<SyncOrderStore>();
            // For X the lookup returns plain, moved, gone and both. The services then drop moved,
            // because Y governs it, and gone, because it is cancelled. An order pending approval
            // is still updated.
            orders->orders = {syncOrder("plain", "X"), syncOrder("moved", "X", QStringLiteral("Y")),
                              syncOrder("gone", "X", std::nullopt, OrderStatus::cancelled), syncOrder("both", "X", QStringLiteral("X")),
                              syncOrder("pending", "Y", std::nullopt, OrderStatus::pendingApproval)};
            const QStringList &expected = c.updated;
            if (pricing) {
                EXPECT_EQ(syncPricing(syncOffer(c.editedOffer)), expected.size());
                EXPECT_EQ(QStringList(orders->saved.begin(), orders->saved.end()), expected);
            } else {
                EXPECT_EQ(syncIds(syncContacts(syncOffer(c.editedOffer))), expected);
            }
            // The lookup does return the cancelled order for X, so its old title and currency show
            // that it was skipped on purpose and not just left unfound.
            EXPECT_EQ(orders->byId("gone").customerTitle(), QStringLiteral("Eski Ünvan"));
            EXPECT_EQ(orders->byId("gone").sourceOfferCurrency(), std::optional<QString>(QStringLiteral("TL")));
        }
    }
}

// Separates the order write, which happens for each governed order, from the record write, which
// needs a record of the same offer with a different title.
TEST_F(OfferLinkedOrderSyncServicesTest, ContactsPatchFourFieldsAndTheRecordsTitleOnlyWhenItDiffers)
{
    orders->orders = {syncOrder("o1", "X"), syncOrder("o2", "X", std::nullopt, OrderStatus::approved, 2), syncOrder("o3", "X"),
                      syncOrder("o4", "X")};
    const Offer offer = syncOffer("X");
    // o2's current record is its revision's; o3's record is of another offer; o4's already
    // carries the title.
    records->records.insert_or_assign("o1", syncRecord("o1", 0, "X"));
    // Order o2 has active revision 2, so this is its current record. The base record stored next
    // to it belongs to the same offer and also has an old title, so it would be changed if the
    // wrong one were picked.
    records->records.insert_or_assign("o2_rev_2", syncRecord("o2", 2, "X"));
    records->records.insert_or_assign("o2", syncRecord("o2", 0, "X"));
    records->records.insert_or_assign("o3", syncRecord("o3", 0, "W"));
    records->records.insert_or_assign("o4", syncRecord("o4", 0, "X", offer.customerTitle()));

    const std::vector<Order> updated = syncContacts(offer);
    ASSERT_EQ(syncIds(updated), QStringList({"o1", "o2", "o3", "o4"}));
    for (const Order &order : updated) {
        EXPECT_EQ(order.customerTitle(), offer.customerTitle());
        EXPECT_EQ(order.city(), QStringLiteral("Bursa"));
        EXPECT_EQ(order.contactName(), QStringLiteral("Mehmet Kaya"));
        EXPECT_EQ(order.contactPhone(), QStringLiteral("+905321112233"));
        // Nothing but the contact changes.
        EXPECT_EQ(order.sourceOfferCurrency(), std::optional<QString>(QStringLiteral("TL")));
    }
    // Four patches for four orders, although only two records are changed below. The order's patch
    // does not depend on the state of its record.
    ASSERT_EQ(orders->patches.size(), 4u);
    EXPECT_EQ(orders->patches[0].first, QStringLiteral("o1"));
    EXPECT_EQ(orders->patches[0].second, (CloudMap{{"customerTitle", "Yeni Ünvan A.Ş."},
                                                   {"city", "Bursa"},
                                                   {"contactName", "Mehmet Kaya"},
                                                   {"contactPhone", "+905321112233"}}));
    // Beyond the values, the keys must be exactly these four and in this order, so no pricing or
    // status field can slip into the patch.
    EXPECT_EQ(orders->patches[0].second.keys(), QStringList({"customerTitle", "city", "contactName", "contactPhone"}));
    EXPECT_TRUE(orders->saved.empty());
    // Each order costs one record read, including o3 and o4, because the offer id and the title
    // can only be compared once the record is loaded. The base record of o2 is not read.
    EXPECT_EQ(records->reads, std::vector<QString>({"o1", "o2_rev_2", "o3", "o4"}));
    EXPECT_EQ(records->customerUpdates, std::vector<QString>({"o1", "o2_rev_2"}));
    EXPECT_EQ(records->records.at("o1").customerTitle(), offer.customerTitle());
    EXPECT_EQ(records->records.at("o2").customerTitle(), QStringLiteral("Eski Ünvan"));
    EXPECT_EQ(records->records.at("o3").customerTitle(), QStringLiteral("Eski Ünvan"));
}

// Order o1 has a record of this offer, o2 has no record and o3 has one of another offer. All three
// orders get the new price, but only the record of o1 follows.
TEST_F(OfferLinkedOrderSyncServicesTest, PricingCarriesOneUnitsPriceIntoOrdersAndTheirRecords)
{
    orders->orders = {syncOrder("o1", "X"), syncOrder("o2", "X"), syncOrder("o3", "X")};
    records->records.insert_or_assign("o1", syncRecord("o1", 0, "X"));
    records->records.insert_or_assign("o3", syncRecord("o3", 0, "W"));
    // The result counts orders, not records: 3 here, with a single record updated.
    EXPECT_EQ(syncPricing(syncOffer("X", 3)), 3);
    for (const char *id : {"o1", "o2", "o3"}) {
        const Order &order = orders->byId(QLatin1String(id));
        EXPECT_EQ(order.sourceOfferCurrency(), std::optional<QString>(QStringLiteral("USD"))) << id;
        EXPECT_EQ(order.sourceOfferIsVatFree(), std::optional<bool>(false)) << id;
        EXPECT_EQ(order.sourceOfferUnitPriceExclVat(), std::optional<double>(10000)) << id;
        EXPECT_EQ(order.sourceOfferUnitPriceInclVat(), std::optional<double>(12000)) << id;
        EXPECT_EQ(order.sourceOfferIsShippingExcluded(), std::optional<bool>(false)) << id;
        EXPECT_EQ(order.sourceOfferIsAssemblyExcluded(), std::optional<bool>(true)) << id;
        EXPECT_EQ(order.sourceOfferPaymentType(), std::optional<QString>(QStringLiteral("Vadeli"))) << id;
        EXPECT_EQ(order.sourceOfferExchangeRate(), std::optional<double>(32.5)) << id;
    }
    const FinancialRecord &record = records->records.at("o1");
    EXPECT_EQ(record.currency(), QStringLiteral("USD"));
    EXPECT_EQ(record.priceExclVat(), 10000);
    EXPECT_EQ(record.priceInclVat(), 12000);
    EXPECT_TRUE(record.isAssemblyExcluded());
    EXPECT_EQ(record.paymentType(), QStringLiteral("Vadeli"));
    EXPECT_EQ(record.exchangeRate(), std::optional<double>(32.5));
    // The record of another offer is left as it was.
    EXPECT_EQ(records->records.at("o3"), syncRecord("o3", 0, "W"));
    EXPECT_EQ(records->pricingUpdates, std::vector<QString>({"o1"}));

    // Written again even when nothing changed.
    EXPECT_EQ(syncPricing(syncOffer("X", 3)), 3);
    EXPECT_EQ(records->pricingUpdates, std::vector<QString>({"o1", "o1"}));
}

// An absent rate is carried over as absent. Both the order and the record start with 30.0, so
// keeping the old rate when the offer has none would fail here.
TEST_F(OfferLinkedOrderSyncServicesTest, ARemovedExchangeRateLeavesOrdersAndRecords)
{
    orders->orders = {syncOrder("o1", "X")};
    records->records.insert_or_assign("o1", syncRecord("o1", 0, "X"));
    EXPECT_EQ(syncPricing(syncOffer("X", 1, std::nullopt)), 1);
    EXPECT_FALSE(orders->byId("o1").sourceOfferExchangeRate().has_value());
    EXPECT_FALSE(records->records.at("o1").exchangeRate().has_value());
}

// In the contact sync a failed record write is the one failure that does not end the run. The
// order o1 has already been patched by then, so it stays in the result, and o2 is still processed.
TEST_F(OfferLinkedOrderSyncServicesTest, AFailedContactRecordWriteIsLoggedAndTheRunGoesOn)
{
    orders->orders = {syncOrder("o1", "X"), syncOrder("o2", "X")};
    records->records.insert_or_assign("o1", syncRecord("o1", 0, "X"));
    records->failWrites = true;
    // The capture has to exist before the sync runs in order to see its log line.
    DebugLogCapture log;
    EXPECT_EQ(syncIds(syncContacts(syncOffer("X"))), QStringList({"o1", "o2"}));
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const QString &line) {
        return line.startsWith(QLatin1String("Offer contact financial sync failed for o1: "));
    }));
}

// Nothing is rolled back: the error reaches the caller and the orders written before it stay
// written. Each case expects exactly one written order, either because the second order's write
// fails or because the record step of the first order does.
TEST_F(OfferLinkedOrderSyncServicesTest, OtherFailuresEndTheRunAndKeepWhatWasWritten)
{
    const struct {
        const char *name;
        bool pricing;
        int failOnWrite;
        bool failRecordReads;
        bool failRecordWrites;
        const char *code;
        int ordersWritten;
    } cases[] = {
        {"contacts: second order write", false, 2, false, false, "unavailable", 1},
        {"contacts: record read", false, 0, true, false, "unavailable", 1},
        {"pricing: second order write", true, 2, false, false, "unavailable", 1},
        {"pricing: record read", true, 0, true, false, "unavailable", 1},
        {"pricing: record write", true, 0, false, true, "not-found", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orders = std::make_shared<SyncOrderStore>();
        records = std::make_shared<SyncRecordStore>();
        orders->orders = {syncOrder("o1", "X"), syncOrder("o2", "X")};
        orders->failOnWrite = c.failOnWrite;
        records->records.insert_or_assign("o1", syncRecord("o1", 0, "X"));
        records->failReads = c.failRecordReads;
        records->failWrites = c.failRecordWrites;
        // Turns the outcome of the coroutine into its error code, so cases from both services can
        // be compared in the same way.
        const QString code = c.pricing ? codeOf(OfferLinkedOrderPricingSyncService::syncFromOffer(syncOffer("X"), dependencies()))
                                       : codeOf(OfferLinkedOrderContactSyncService::syncFromOffer(syncOffer("X"), dependencies()));
        EXPECT_EQ(code, QLatin1String(c.code));
        // The contact sync fills patches and the pricing sync fills saved, so the sum counts
        // written orders whichever service ran. A count of 1 when the record step fails also shows
        // that the order is written before its record is touched.
        EXPECT_EQ(int(orders->saved.size() + orders->patches.size()), c.ordersWritten);
        EXPECT_EQ(orders->byId("o2").city(), QStringLiteral("İzmir"));
    }
}

// Covers the revision lookups and the cost update of OrdersOfferLinkedOrderSync against a real
// local repository. Revisions come back reduced to id, revision offer and operational cost.
TEST_F(OfferLinkedOrderSyncServicesTest, TheRevisionHooksGoThroughTheRevisionStore)
{
    // Revision 2 is saved before revision 1, yet the answer lists r1 first, so the order of saving
    // does not show through. A revision without an offer or cost is reported with std::nullopt and
    // 0.
    run(revisions->saveRevision(sampleRevision("r2", "o1", 2)));
    run(revisions->saveRevision(sampleRevision("r1", "o1", 1, OrderRevisionStatus::approved, [](OrderRevision::Fields &f) {
        f.revisionOfferId = "T-R1";
        f.operationalCostInclVat = 100;
    })));
    OrdersOfferLinkedOrderSync sync(dependencies());
    EXPECT_EQ(run(sync.revisionsOfOrder(QStringLiteral("o1"))),
              (std::vector<OfferLinkedRevision>{{"r1", QStringLiteral("T-R1"), 100}, {"r2", std::nullopt, 0}}));

    // The stored revision, not the sketch given, decides the group.
    EXPECT_EQ(run(sync.membersSharingOffer({"r1", std::nullopt, 0})),
              (std::vector<OfferLinkedRevision>{{"r1", QStringLiteral("T-R1"), 100}, {"sibling", QStringLiteral("T-R1"), 0}}));
    EXPECT_EQ(*resolvedMembers, QStringList{"r1"});
    // A revision that the store does not know is returned unchanged as its own only member,
    // keeping the offer and cost it was given with.
    const OfferLinkedRevision unknown{"unknown", QStringLiteral("T-R5"), 7};
    EXPECT_EQ(run(sync.membersSharingOffer(unknown)), std::vector<OfferLinkedRevision>{unknown});

    run(sync.updateOperationalCostInclVat(QStringLiteral("r1"), 250));
    // Read back from the repository and not from the sync object, so the new cost is known to have
    // been stored.
    EXPECT_EQ(run(revisions->getRevisionById("r1"))->operationalCostInclVat(), 250.0);

    // Without a revision store the hooks fail instead of answering nothing.
    OfferLinkedOrderSyncDependencies bare = dependencies();
    // The factory itself is left empty. The StateError keeps a missing setup from looking like an
    // order that simply has no revisions.
    bare.orderRevisionRepository = {};
    OrdersOfferLinkedOrderSync storeless(bare);
    EXPECT_THROW(run(storeless.revisionsOfOrder(QStringLiteral("o1"))), StateError);
}

// Checks that the wrapper passes each call to the matching service: contacts for X reach only o1,
// and pricing for Y reaches only o2.
TEST_F(OfferLinkedOrderSyncServicesTest, TheInstalledOfferSyncRunsTheseServices)
{
    orders->orders = {syncOrder("o1", "X"), syncOrder("o2", "Y")};
    OrdersOfferLinkedOrderSync sync(dependencies());
    EXPECT_EQ(syncIds(run(sync.syncContactsFromOffer(syncOffer("X")))), QStringList({"o1"}));
    EXPECT_EQ(run(sync.syncPricingFromOffer(syncOffer("Y"), std::nullopt)), 1);
    EXPECT_TRUE(run(sync.revisionsOfOrder(QStringLiteral("o1"))).empty());

    // Installing replaces the instance shared by the whole process, and the cast confirms its
    // concrete type. It is reset right after so that tests running later in the same process do
    // not find it.
    OrdersOfferLinkedOrderSync::install();
    EXPECT_NE(dynamic_cast<OrdersOfferLinkedOrderSync *>(OfferLinkedOrderSync::shared().get()), nullptr);
    OfferLinkedOrderSync::setInstance(nullptr);
}

} // namespace
