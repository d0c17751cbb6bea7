#include "core/app/cloud_server_side.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/orders/controllers/create_order_controller.h"
#include "features/orders/models/order_source_offer_pricing_snapshot.h"
#include "features/orders/repositories/firestore_order_repository.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/local_order_repository.h"
#include "features/orders/services/create_order_collaborators.h"
#include "features/orders/services/offer_linked_order_pricing_sync_service.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"
#include "support/order_store_samples.h"
#include "support/stub_order_repository.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kOrderRulesRoot = QStringLiteral("companies/c1/modular_tank/root");
const QString kOrderRulesWorkOrderCounter = kOrderRulesRoot + "/counters/work_order_number";
const char *const kOrderDenied = "permission-denied";

// The offers of the fixture as stored: "offer" (1 unit) and "triple" (3 units) of the manager
// shared with maker, "hidden" of the manager shared with nobody, "quoted" of the quoter.
Offer orderRulesOffer(const QString &id)
{
    Offer::Fields fields = sampleOffer(id).fields();
    fields.createdByUserId = id == QLatin1String("quoted") ? QStringLiteral("quoter") : QStringLiteral("manager");
    if (id == QLatin1String("offer") || id == QLatin1String("triple"))
        fields.visibleToUserIds = QStringList{"maker"};
    if (id == QLatin1String("triple"))
        fields.quantity = 3;
    return Offer(std::move(fields));
}

// An order of the offer in its whole stored form, priced as creation prices it.
Order orderRulesOrder(const QString &id, const QString &creator, const QString &offerId,
                      const std::function<void(Order::Fields &)> &edit = {})
{
    const OrderSourceOfferPricingSnapshot pricing = OrderSourceOfferPricingSnapshot::fromOffer(orderRulesOffer(offerId));
    return storeSampleOrder(id, [&](Order::Fields &f) {
        f.createdByUserId = creator;
        f.sourceOfferId = offerId;
        f.sourceOfferCurrency = pricing.currency;
        f.sourceOfferIsVatFree = pricing.isVatFree;
        f.sourceOfferUnitPriceExclVat = pricing.unitPriceExclVat;
        f.sourceOfferUnitPriceInclVat = pricing.unitPriceInclVat;
        f.sourceOfferIsShippingExcluded = pricing.isShippingExcluded;
        f.sourceOfferIsAssemblyExcluded = pricing.isAssemblyExcluded;
        f.sourceOfferPaymentType = pricing.paymentType;
        f.sourceOfferExchangeRate = pricing.exchangeRate;
        if (edit)
            edit(f);
    });
}

CloudMap orderRulesStored(const Order &order)
{
    return FirestoreOrderRepositoryMapping::encodeOrder(order);
}

// Creation as the create page runs it: the signed-in member and the store under test.
class OrderRulesCreation final : public CreateOrderCollaborators {
public:
    OrderRulesCreation(OrderRepository *orders, AppUser user) : m_orders(orders), m_user(std::move(user)) {}
    OrderRepository *orderRepository() override { return m_orders; }
    std::optional<AppUser> currentUser() override { return m_user; }

private:
    OrderRepository *m_orders;
    AppUser m_user;
};

// Company c1 under the application's server side: a manager, an approver, a member with
// createOrders ("maker"), one with createQuotes only ("quoter"), one with
// enterAssemblyAndDelivery only ("assembler") and one without any flag; c2
// with a manager. The offers of orderRulesOffer. Orders of "offer" in their stored form: "mine"
// of maker (pending), "shared" of the manager granted to quoter (pending), "foreign" of the
// manager, "byApprover" of the approver (pending); "approvedQuoted" of the manager, granted to
// quoter, approved with number 1234, made from "quoted". No counter exists yet.
class OrderAccessRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        const auto member = [&seed](const char *uid, const char *company, CloudMap flags) {
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}});
            flags.insert("name", uid);
            flags.insert("email", QString::fromLatin1(uid) + "@x.com");
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)), flags);
        };
        member("manager", "c1", {{"isManager", true}});
        member("approver", "c1", {{"approveOrders", true}});
        member("maker", "c1", {{"createOrders", true}});
        member("quoter", "c1", {{"createQuotes", true}});
        member("plain", "c1", {});
        member("assembler", "c1", {{"enterAssemblyAndDelivery", true}});
        member("outsider", "c2", {{"isManager", true}});
        for (const char *id : {"offer", "triple", "hidden", "quoted"})
            seed.set(offerPath(id), FirestoreOfferRepositoryMapping::encodeOffer(orderRulesOffer(id)));
        seed.set(orderPath("mine"), pendingOrder("mine", "maker"))
            .set(orderPath("shared"), pendingOrder("shared", "manager", {"quoter"}))
            .set(orderPath("foreign"), pendingOrder("foreign", "manager"))
            .set(orderPath("byApprover"), pendingOrder("byApprover", "approver"))
            .set(orderPath("approvedQuoted"), orderRulesStored(orderRulesOrder("approvedQuoted", "manager", "quoted", [](Order::Fields &f) {
                     f.visibleToUserIds = QStringList{"quoter"};
                     f.status = OrderStatus::approved;
                     f.workOrderNumber = 1234;
                     f.approvedByUserId = QStringLiteral("manager");
                 })));
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    static QString orderPath(const QString &id) { return kOrderRulesRoot + "/orders/" + id; }
    static QString offerPath(const QString &id) { return kOrderRulesRoot + "/offers/" + id; }
    static CloudMap pendingOrder(const QString &id, const QString &creator, const QStringList &grants = {})
    {
        return orderRulesStored(orderRulesOrder(id, creator, QStringLiteral("offer"), [&](Order::Fields &f) { f.visibleToUserIds = grants; }));
    }

    template <typename T> QString codeAs(const char *uid, const std::function<QCoro::Task<T>()> &call)
    {
        signInAs(QString::fromLatin1(uid));
        return codeOf(call());
    }
    QString readAs(const char *uid, const QString &id)
    {
        return codeAs<CloudDocumentSnapshot>(uid, [&] { return database->get(orderPath(id)); });
    }
    QString listAs(const char *uid, const CloudQuery &query)
    {
        return codeAs<CloudQuerySnapshot>(uid, [&] { return database->query(query); });
    }
    QString setAs(const char *uid, const QString &path, const CloudMap &fields)
    {
        return codeAs<void>(uid, [&] { return database->set(path, fields); });
    }
    QString mergeAs(const char *uid, const QString &path, const CloudMap &fields)
    {
        return codeAs<void>(uid, [&] { return database->merge(path, fields); });
    }
    QString commitAs(const char *uid, const CloudWriteBatch &batch)
    {
        return codeAs<void>(uid, [&] { return database->commit(batch); });
    }

    // The cloud store as the application makes it, on this client's handle.
    std::unique_ptr<FirestoreOrderRepository> orderStore()
    {
        preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        auto local = std::make_shared<LocalOrderRepository>(preferences.get(), [] { return std::optional<QString>(QStringLiteral("c1")); });
        return std::make_unique<FirestoreOrderRepository>(
            local, [db = database] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); },
            [](FinancialRecord) -> QCoro::Task<void> { co_return; });
    }

    std::unique_ptr<PreferenceStore> preferences;
};

} // namespace

TEST_F(OrderAccessRulesTest, ReadsAndListsFollowTheViewer)
{
    const CloudQuery all(kOrderRulesRoot + "/orders");
    const struct {
        const char *uid;
        const char *mine, *shared, *foreign, *listAll, *listOwn, *listShared, *listOthers, *byOffer, *plan;
    } rows[] = {
        {"manager", "", "", "", "", "", "", "", "", ""},
        {"approver", "", "", "", "", "", "", "", "", ""},
        {"maker", "", kOrderDenied, kOrderDenied, kOrderDenied, "", "", kOrderDenied, "", ""},
        {"quoter", kOrderDenied, "", kOrderDenied, kOrderDenied, "", "", kOrderDenied, kOrderDenied, ""},
        {"plain", kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, "", "", kOrderDenied, kOrderDenied, ""},
        {"outsider", kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied},
        {"", kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied, kOrderDenied},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.uid);
        const QString uid = QString::fromLatin1(row.uid);
        EXPECT_EQ(readAs(row.uid, "mine"), row.mine);
        EXPECT_EQ(readAs(row.uid, "shared"), row.shared);
        EXPECT_EQ(readAs(row.uid, "foreign"), row.foreign);
        EXPECT_EQ(listAs(row.uid, all.orderBy("createdAt", true)), row.listAll);
        EXPECT_EQ(listAs(row.uid, all.where("createdByUserId", "==", uid)), row.listOwn);
        EXPECT_EQ(listAs(row.uid, all.where("visibleToUserIds", "array-contains", uid)), row.listShared);
        EXPECT_EQ(listAs(row.uid, all.where("createdByUserId", "==", "manager")), row.listOthers);
        // The orders of an offer the caller sees; the plan is company-wide.
        EXPECT_EQ(listAs(row.uid, all.where("sourceOfferId", "==", "offer")), row.byOffer);
        EXPECT_EQ(listAs(row.uid, all.where("plannedAssemblyDate", "not-null").orderBy("plannedAssemblyDate")), row.plan);
    }
    EXPECT_EQ(listAs("maker", all.where("activeSourceOfferId", "==", "no-such-offer")), kOrderDenied);
}

TEST_F(OrderAccessRulesTest, ANewOrderIsAPendingCopyOfAnOfferItsCreatorSees)
{
    const auto made = [](const char *creator, const char *offerId, const std::function<void(Order::Fields &)> &edit = {}) {
        return orderRulesStored(orderRulesOrder(QStringLiteral("new"), QString::fromLatin1(creator), QString::fromLatin1(offerId), edit));
    };
    const LocalDateTime at(2024, 5, 18, 10, 0);
    const struct {
        const char *name;
        const char *uid;
        CloudMap order;
        const char *code;
    } rows[] = {
        {"a maker's own pending order", "maker", made("maker", "offer"), ""},
        {"a manager's", "manager", made("manager", "offer"), ""},
        {"a third of a three-unit offer per order", "maker", made("maker", "triple"), ""},
        {"naming another creator", "maker", made("manager", "offer"), kOrderDenied},
        {"approved at once", "maker", made("maker", "offer", [](Order::Fields &f) { f.status = OrderStatus::approved; }), kOrderDenied},
        {"with a work-order number", "manager", made("manager", "offer", [](Order::Fields &f) { f.workOrderNumber = 3000; }), kOrderDenied},
        {"without the right to create orders", "quoter", made("quoter", "quoted"), kOrderDenied},
        {"an approver without it", "approver", made("approver", "offer"), kOrderDenied},
        // Pending, yet carrying what only the workflow writes later.
        {"approved by the root user already", "maker",
         made("maker", "offer",
              [&](Order::Fields &f) {
                  f.approvedByUserId = QStringLiteral("root");
                  f.approvedAt = at;
              }),
         kOrderDenied},
        {"with completed production stages", "maker",
         made("maker", "offer",
              [&](Order::Fields &f) {
                  f.productionStageSnapshot = QStringList{"Cutting", "Welding"};
                  OrderProductionStageEntry::Fields cut;
                  cut.stageLabel = QStringLiteral("Cutting");
                  cut.enteredAt = at;
                  f.completedProductionStages = {OrderProductionStageEntry(cut)};
              }),
         kOrderDenied},
        {"with a planned assembly date", "maker",
         made("maker", "offer",
              [&](Order::Fields &f) {
                  f.plannedAssemblyDate = at;
                  f.plannedAssemblyDateKeys = QStringList{"2024-05-18"};
              }),
         kOrderDenied},
        {"on hold", "maker", made("maker", "offer", [](Order::Fields &f) { f.isOnHold = true; }), kOrderDenied},
        {"with a cancellation", "maker", made("maker", "offer", [](Order::Fields &f) { f.cancellationReason = QStringLiteral("x"); }), kOrderDenied},
        {"governed by a revision offer", "maker", made("maker", "offer", [](Order::Fields &f) { f.activeSourceOfferId = QStringLiteral("triple"); }),
         kOrderDenied},
        // The offer and its prices.
        {"at a unit price of 1", "maker",
         made("maker", "offer",
              [](Order::Fields &f) {
                  f.sourceOfferUnitPriceExclVat = 1.0;
                  f.sourceOfferUnitPriceInclVat = 1.0;
              }),
         kOrderDenied},
        {"in another currency", "maker", made("maker", "offer", [](Order::Fields &f) { f.sourceOfferCurrency = QStringLiteral("USD"); }),
         kOrderDenied},
        {"the whole price of a three-unit offer", "maker",
         made("maker", "triple",
              [](Order::Fields &f) {
                  f.sourceOfferUnitPriceExclVat = 100000.0;
                  f.sourceOfferUnitPriceInclVat = 120000.0;
              }),
         kOrderDenied},
        {"of an offer the maker does not see", "maker", made("maker", "hidden"), kOrderDenied},
        {"of an offer that does not exist", "maker", made("maker", "offer", [](Order::Fields &f) { f.sourceOfferId = QStringLiteral("gone"); }),
         kOrderDenied},
    };
    int n = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(setAs(row.uid, orderPath(QStringLiteral("new%1").arg(n++)), row.order), row.code);
    }
}

TEST_F(OrderAccessRulesTest, ForgedWorkflowWritesAndDeletionsAreRefused)
{
    const CloudMap approved{{"status", "approved"}, {"workOrderNumber", 3000}};
    // A createQuotes-only member who sees the order may not approve or reject it.
    EXPECT_EQ(mergeAs("quoter", orderPath("shared"), approved), kOrderDenied);
    EXPECT_EQ(mergeAs("quoter", orderPath("shared"), {{"status", "cancelled"}, {"cancellationReason", "no"}}), kOrderDenied);
    // Nor reach an order they cannot see at all.
    EXPECT_EQ(mergeAs("quoter", orderPath("foreign"), approved), kOrderDenied);
    // An approver without manager rights may not approve their own order.
    EXPECT_EQ(mergeAs("approver", orderPath("byApprover"), {{"status", "approved"}, {"approvedByUserId", "approver"}}), kOrderDenied);
    // The creator never changes.
    EXPECT_EQ(mergeAs("manager", orderPath("foreign"), {{"createdByUserId", "maker"}}), kOrderDenied);

    for (const char *uid : {"approver", "maker", "quoter", "plain"}) {
        SCOPED_TRACE(uid);
        EXPECT_EQ(codeAs<void>(uid, [&] { return database->remove(orderPath("mine")); }), kOrderDenied);
    }
    EXPECT_EQ(codeAs<void>("manager", [&] { return database->remove(orderPath("mine")); }), "");
}

// A counter moves only to the value after its stored one, in the commit whose record carries
// that value. The steps run in turn: an allowed one changes what the later ones meet.
TEST_F(OrderAccessRulesTest, CountersMoveOnlyWithTheRecordThatCarriesTheirNextValue)
{
    const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    const QString units = kOrderRulesRoot + "/counters/order_units_offer";
    const auto approval = [](const char *id, const char *by, std::int64_t number) {
        CloudWriteBatch batch;
        batch.merge(orderPath(id), {{"status", "approved"}, {"workOrderNumber", number}, {"approvedByUserId", by}});
        return batch;
    };
    const auto withCounter = [](CloudWriteBatch batch, const QString &path, const char *field, std::int64_t value) {
        batch.merge(path, {{field, value}});
        return batch;
    };
    const auto creation = [](const char *offerId) {
        CloudWriteBatch batch;
        const QString id = QStringLiteral("unit-of-") + offerId;
        batch.set(orderPath(id), orderRulesStored(orderRulesOrder(id, "maker", offerId)));
        return batch;
    };
    const auto counterAlone = [](const QString &path, const char *field, std::int64_t value) {
        CloudWriteBatch batch;
        batch.merge(path, {{field, value}});
        return batch;
    };
    const QString workOrder = kOrderRulesWorkOrderCounter;
    const struct {
        const char *name;
        const char *uid;
        CloudWriteBatch batch;
        const char *code;
    } steps[] = {
        {"the work-order counter alone", "approver", counterAlone(workOrder, "current", 3000), kOrderDenied},
        {"the work-order counter to the largest integer", "approver", counterAlone(workOrder, "current", largest), kOrderDenied},
        {"an approval with a number the counter never reached", "approver", approval("mine", "approver", 777777), kOrderDenied},
        {"an approval and the counter skipping a number", "approver", withCounter(approval("mine", "approver", 3001), workOrder, "current", 3001),
         kOrderDenied},
        {"an approval with another number than the counter's", "approver",
         withCounter(approval("mine", "approver", 3001), workOrder, "current", 3000), kOrderDenied},
        {"a maker's approval with the counter", "maker", withCounter(approval("mine", "maker", 3000), workOrder, "current", 3000),
         kOrderDenied},
        {"an approval taking the counter's first number", "approver",
         withCounter(approval("mine", "approver", 3000), workOrder, "current", 3000), ""},
        {"another approval with the number taken", "manager", approval("foreign", "manager", 3000), kOrderDenied},
        {"a taken number changed", "manager", counterAlone(orderPath("mine"), "workOrderNumber", 3005), kOrderDenied},
        {"the next approval with the counter", "manager", withCounter(approval("foreign", "manager", 3001), workOrder, "current", 3001), ""},
        {"the counter deleted", "manager",
         [&] {
             CloudWriteBatch batch;
             batch.remove(workOrder);
             return batch;
         }(),
         kOrderDenied},

        {"the units counter alone", "maker", counterAlone(units, "revision", 1), kOrderDenied},
        {"the units counter to the largest integer", "maker", counterAlone(units, "revision", largest), kOrderDenied},
        {"the units counter with an order of another offer", "maker", withCounter(creation("triple"), units, "revision", 1), kOrderDenied},
        {"the units counter skipping a revision", "maker", withCounter(creation("offer"), units, "revision", 2), kOrderDenied},
        {"the units counter by a member who makes no orders", "quoter", withCounter(creation("offer"), units, "revision", 1),
         kOrderDenied},
        {"the units counter with a new order of its offer", "maker", withCounter(creation("offer"), units, "revision", 1), ""},
        {"a counter of another name", "maker", counterAlone(kOrderRulesRoot + "/counters/other", "revision", 1), kOrderDenied},
        // The offer number counter keeps its own rule.
        {"the offer number counter", "quoter", counterAlone(kOrderRulesRoot + "/counters/offer_number", "lastMillis", 5), ""},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(commitAs(step.uid, step.batch), step.code);
    }
    EXPECT_EQ(valueOf(admin->get(workOrder)).get("current"), CloudValue(3001));
    EXPECT_EQ(valueOf(admin->get(orderPath("mine"))).get("workOrderNumber"), CloudValue(3000));
    EXPECT_EQ(valueOf(admin->get(units)).get("revision"), CloudValue(1));
}

TEST_F(OrderAccessRulesTest, AnOrderCreatorCarriesGrantsAcrossTheOffersOfItsChain)
{
    const QString offer = offerPath("offer");
    EXPECT_EQ(mergeAs("maker", offer, {{"visibleToUserIds", CloudArray{"maker", "plain"}}}), "");
    EXPECT_EQ(mergeAs("maker", offer, {{"visibleToUserIds", CloudArray{"maker"}}, {"city", "Bursa"}}), kOrderDenied)
        << "grants alone";
    for (const char *id : {"mine", "shared", "foreign", "byApprover"})
        run(admin->remove(orderPath(id)));
    EXPECT_EQ(mergeAs("maker", offer, {{"visibleToUserIds", CloudArray{"maker"}}}), kOrderDenied) << "an offer without orders";
}

// The pricing fields of an order follow the offer that governs it, and only a member who may
// edit that offer's pricing writes them: with a live order linked, a manager.
TEST_F(OrderAccessRulesTest, AnOrdersPricesOnlyFollowItsOffer)
{
    const CloudMap forged{{"sourceOfferUnitPriceExclVat", 1.0}, {"sourceOfferUnitPriceInclVat", 1.0}};
    // A quoter shared on an approved order of their own offer, at a forged price or even at the
    // offer's own; a manager at a forged price.
    EXPECT_EQ(mergeAs("quoter", orderPath("approvedQuoted"), forged), kOrderDenied);
    EXPECT_EQ(mergeAs("manager", orderPath("approvedQuoted"), forged), kOrderDenied);
    run(admin->merge(offerPath("quoted"), {{"priceExclVat", 90000.0}, {"priceInclVat", 108000.0}}));
    const CloudMap newPrices{{"sourceOfferUnitPriceExclVat", 90000.0}, {"sourceOfferUnitPriceInclVat", 108000.0}};
    EXPECT_EQ(mergeAs("quoter", orderPath("approvedQuoted"), newPrices), kOrderDenied);
    EXPECT_EQ(mergeAs("manager", orderPath("approvedQuoted"), newPrices), "");
    // The contact stays theirs to carry over.
    EXPECT_EQ(mergeAs("quoter", orderPath("approvedQuoted"), {{"contactName", "Veli Kaya"}}), "");

    // The manager's pricing edit of "offer" reaches its four orders through the sync.
    Offer::Fields edited = orderRulesOffer("offer").fields();
    edited.priceExclVat = 84000.0;
    edited.priceInclVat = 100800.0;
    edited.currency = QStringLiteral("USD");
    edited.exchangeRate = 32.5;
    run(admin->set(offerPath("offer"), FirestoreOfferRepositoryMapping::encodeOffer(Offer(edited))));
    const std::unique_ptr<FirestoreOrderRepository> store = orderStore();
    StubFinancialRecordRepository records;
    OfferLinkedOrderSyncDependencies dependencies;
    dependencies.loadOrdersForOffer = [&store](QString offerId) { return store->getOrdersBySourceOfferId(offerId); };
    dependencies.orderRepository = [&store] { return store.get(); };
    dependencies.financialRecordRepository = [&records]() -> FinancialRecordRepository * { return &records; };
    signInAs("manager");
    EXPECT_EQ(run(OfferLinkedOrderPricingSyncService::syncFromOffer(Offer(edited), dependencies)), 4);
    const CloudDocumentSnapshot synced = valueOf(admin->get(orderPath("mine")));
    EXPECT_EQ(synced.get("sourceOfferUnitPriceExclVat"), CloudValue(84000.0));
    EXPECT_EQ(synced.get("sourceOfferCurrency"), CloudValue("USD"));
    EXPECT_EQ(synced.get("sourceOfferExchangeRate"), CloudValue(32.5));
}

TEST_F(OrderAccessRulesTest, AnOfferOfThreeUnitsBecomesThreeOrdersAsTheCreatePageMakesThem)
{
    const std::unique_ptr<FirestoreOrderRepository> store = orderStore();
    const Offer triple = orderRulesOffer("triple");
    const auto createAs = [&](const char *uid, const AppUser &user) {
        signInAs(QString::fromLatin1(uid));
        CreateOrderCollaborators::setInstance(std::make_shared<OrderRulesCreation>(store.get(), user));
        return CreateOrderController::saveOrders({}, triple, OrderPriority::high, QStringLiteral("Crane on site"));
    };
    const AppUser quoter = AppUser(QStringLiteral("quoter"), QStringLiteral("quoter"), QStringLiteral("quoter@x.com")).copyWith({.createQuotes = true});
    const AppUser maker = AppUser(QStringLiteral("maker"), QStringLiteral("maker"), QStringLiteral("maker@x.com")).copyWith({.createOrders = true});

    EXPECT_EQ(codeOf(createAs("quoter", quoter)), kOrderDenied);
    const std::vector<Order> created = run(createAs("maker", maker));
    ASSERT_EQ(created.size(), 3u);
    for (const Order &order : created) {
        const Order stored = FirestoreOrderRepositoryMapping::mapOrderDocument(valueOf(admin->get(orderPath(order.id()))));
        EXPECT_EQ(stored.sourceOfferUnitPriceExclVat().value_or(0), 100000.0 / 3);
        EXPECT_EQ(stored.sourceOfferUnitPriceInclVat().value_or(0), 120000.0 / 3);
        EXPECT_EQ(stored.status(), OrderStatus::pendingApproval);
    }
    EXPECT_EQ(valueOf(admin->get(kOrderRulesRoot + "/counters/order_units_triple")).get("revision"), CloudValue(1));
    // Every unit is taken: the next run writes nothing, the counter stays.
    EXPECT_TRUE(run(createAs("maker", maker)).empty());
    EXPECT_EQ(valueOf(admin->get(kOrderRulesRoot + "/counters/order_units_triple")).get("revision"), CloudValue(1));
    CreateOrderCollaborators::setInstance(nullptr);
}

TEST_F(OrderAccessRulesTest, TheApprovalPassesThroughTheRepositoryForThoseAllowed)
{
    const std::unique_ptr<FirestoreOrderRepository> store = orderStore();
    const auto approveAs = [](const QString &uid) -> OrderChangeBuilder {
        return [uid](const Order &stored, std::optional<std::int64_t> number) -> std::optional<OrderChange> {
            Order::Fields fields = stored.fields();
            fields.status = OrderStatus::approved;
            fields.workOrderNumber = number;
            fields.approvedByUserId = uid;
            fields.approvedAt = LocalDateTime(2024, 5, 18, 10, 0);
            fields.productionStageSnapshot = QStringList{"Cutting", "Welding"};
            FinancialRecord::Fields record;
            record.id = stored.id();
            return OrderChange{Order(fields), std::nullopt, FinancialRecord(record)};
        };
    };

    // A manager approves an order they created; an approver another's order.
    signInAs("manager");
    EXPECT_EQ(run(store->changeOrder("foreign", true, approveAs("manager")))->workOrderNumber(), std::int64_t(3000));
    signInAs("approver");
    EXPECT_EQ(run(store->changeOrder("mine", true, approveAs("approver")))->workOrderNumber(), std::int64_t(3001));
    // The maker may not, and nothing of the refused commit is stored.
    signInAs("maker");
    EXPECT_EQ(codeOf(store->changeOrder("shared", true, approveAs("maker"))), kOrderDenied);
    EXPECT_EQ(valueOf(admin->get(kOrderRulesWorkOrderCounter)).get("current"), CloudValue(3001));
    EXPECT_FALSE(valueOf(admin->get(kOrderRulesRoot + "/financial_records/shared")).exists);
    // Nor does a counter past the last integer wrap round into a number.
    run(admin->set(kOrderRulesWorkOrderCounter, {{"current", std::numeric_limits<std::int64_t>::max()}}));
    signInAs("manager");
    EXPECT_THROW(run(store->changeOrder("shared", true, approveAs("manager"))), FormatError);
    EXPECT_TRUE(valueOf(admin->get(orderPath("shared"))).get("workOrderNumber").isNull());
}

// The plan's days need an approved order still to be assembled; its place within the day alone
// may be re-stamped on any planned order that is not cancelled, by those who plan.
TEST_F(OrderAccessRulesTest, ASortTimeAloneMovesOnEveryPlannedOrderThatIsNotCancelled)
{
    const LocalDateTime stamped(2025, 3, 1, 10, 0, 0, 0, 0, true);
    const auto planned = [&](const QString &id, const std::function<void(Order::Fields &)> &state) {
        return orderRulesOrder(id, "manager", "offer", [&](Order::Fields &f) {
            f.visibleToUserIds = QStringList{"assembler"};
            f.status = OrderStatus::approved;
            f.workOrderNumber = 1300 + id.size();
            f.approvedByUserId = QStringLiteral("manager");
            f.productionStageSnapshot = QStringList{"Cutting"};
            f.plannedAssemblyDate = LocalDateTime(2025, 3, 2, 21, 0, 0, 0, 0, true);
            f.plannedAssemblyDateKeys = QStringList{"2025-03-03", "2025-03-04"};
            f.plannedAssemblyDateAssignedAt = stamped;
            f.plannedAssemblyDateAssignedByUserId = QStringLiteral("manager");
            f.assemblyPlanSortAt = stamped;
            if (state)
                state(f);
        });
    };
    const auto completed = [](Order::Fields &f) {
        OrderProductionStageEntry::Fields cut;
        cut.stageLabel = QStringLiteral("Cutting");
        f.completedProductionStages = {OrderProductionStageEntry(cut)};
    };
    const std::map<QString, Order> orders = {
        {"open", planned("open", {})},
        {"completed", planned("completed", completed)},
        {"cancelled", planned("cancelled", [](Order::Fields &f) {
             f.status = OrderStatus::cancelled;
             f.cancelledByUserId = QStringLiteral("manager");
         })},
        {"unplannedCompleted", planned("unplannedCompleted", [&](Order::Fields &f) {
             completed(f);
             f.plannedAssemblyDate.reset();
             f.plannedAssemblyDateKeys.clear();
             f.plannedAssemblyDateAssignedAt.reset();
             f.plannedAssemblyDateAssignedByUserId.reset();
             f.assemblyPlanSortAt.reset();
         })},
    };
    CloudWriteBatch seed;
    for (const auto &[id, order] : orders)
        seed.set(orderPath(id), orderRulesStored(order));
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());

    const LocalDateTime later(2025, 3, 5, 8, 0, 0, 0, 1, true);
    const auto sortOnly = [&](Order::Fields &f) { f.assemblyPlanSortAt = later; };
    const auto moveDays = [&](Order::Fields &f) {
        f.plannedAssemblyDate = LocalDateTime(2025, 3, 9, 21, 0, 0, 0, 0, true);
        f.plannedAssemblyDateKeys = QStringList{"2025-03-10", "2025-03-11"};
        f.plannedAssemblyDateAssignedAt = later;
        f.assemblyPlanSortAt = later;
    };
    const auto sortAndAssigner = [&](Order::Fields &f) {
        f.assemblyPlanSortAt = later;
        f.plannedAssemblyDateAssignedByUserId = QStringLiteral("approver");
    };
    const struct {
        const char *name;
        const char *uid;
        const char *order;
        std::function<void(Order::Fields &)> change;
        const char *expected;
    } cases[] = {
        {"an approver re-stamps a completed order's sort time", "approver", "completed", sortOnly, ""},
        {"a manager re-stamps an open order's sort time", "manager", "open", sortOnly, ""},
        {"an approver moves an open order's days", "approver", "open", moveDays, ""},
        {"an approver moves a completed order's days", "approver", "completed", moveDays, kOrderDenied},
        {"a sort time with another assigner on a completed order", "approver", "completed", sortAndAssigner, kOrderDenied},
        {"an assembling member sets a sort time", "assembler", "open", sortOnly, kOrderDenied},
        {"an assembling member re-stamps a completed order", "assembler", "completed", sortOnly, kOrderDenied},
        {"a cancelled order's sort time", "manager", "cancelled", sortOnly, kOrderDenied},
        {"a sort time on a completed order without a date", "approver", "unplannedCompleted", sortOnly, kOrderDenied},
    };
    for (const auto &sortCase : cases) {
        SCOPED_TRACE(sortCase.name);
        Order::Fields fields = orders.at(QString::fromLatin1(sortCase.order)).fields();
        sortCase.change(fields);
        EXPECT_EQ(setAs(sortCase.uid, orderPath(QString::fromLatin1(sortCase.order)), orderRulesStored(Order(fields))), sortCase.expected);
        ASSERT_EQ(codeOf(admin->set(orderPath(QString::fromLatin1(sortCase.order)), orderRulesStored(orders.at(QString::fromLatin1(sortCase.order))))),
                  QString());
    }
}
