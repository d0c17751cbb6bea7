#include "core/app/cloud_server_side.h"
#include "features/orders/repositories/firestore_order_repository.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/local_order_repository.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/order_store_samples.h"

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kOrderRulesRoot = QStringLiteral("companies/c1/modular_tank/root");
const char *const kOrderDenied = "permission-denied";

// Company c1 under the application's server side: a manager, an approver, a member with
// createOrders ("maker"), one with createQuotes only ("quoter") and one without any flag; c2
// with a manager. Offer "offer" of the manager, shared with maker. Orders, in the fields the
// rules read: "mine" of maker (pending), "shared" of the manager granted to quoter (pending),
// "foreign" of the manager, "byApprover" of the approver (pending).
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
        member("outsider", "c2", {{"isManager", true}});
        seed.set(kOrderRulesRoot + "/offers/offer", {{"id", "offer"}, {"createdByUserId", "manager"}, {"visibleToUserIds", CloudArray{"maker"}}});
        seed.set(orderPath("mine"), rawOrder("maker"))
            .set(orderPath("shared"), rawOrder("manager", {"quoter"}))
            .set(orderPath("foreign"), rawOrder("manager"))
            .set(orderPath("byApprover"), rawOrder("approver"));
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    static QString orderPath(const QString &id) { return kOrderRulesRoot + "/orders/" + id; }
    static CloudMap rawOrder(const QString &creator, const QStringList &grants = {}, const QString &status = QStringLiteral("pendingApproval"))
    {
        CloudArray ids;
        for (const QString &uid : grants)
            ids.emplace_back(uid);
        return {{"createdByUserId", creator}, {"status", status}, {"sourceOfferId", "offer"}, {"visibleToUserIds", ids}};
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

TEST_F(OrderAccessRulesTest, CreatesNameTheCallerAsCreatorOfAPendingOrder)
{
    const struct {
        const char *name;
        const char *uid;
        CloudMap order;
        const char *code;
    } rows[] = {
        {"a maker's own pending order", "maker", rawOrder("maker"), ""},
        {"a manager's", "manager", rawOrder("manager"), ""},
        {"naming another creator", "maker", rawOrder("manager"), kOrderDenied},
        {"approved at once", "maker", rawOrder("maker", {}, "approved"), kOrderDenied},
        {"with a work-order number", "manager",
         [] {
             CloudMap order = rawOrder("manager");
             order.insert("workOrderNumber", 3000);
             return order;
         }(),
         kOrderDenied},
        {"without the right to create orders", "quoter", rawOrder("quoter"), kOrderDenied},
        {"an approver without it", "approver", rawOrder("approver"), kOrderDenied},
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

TEST_F(OrderAccessRulesTest, CountersAreRaisedOnlyByTheirWritersAndOnlyUpwards)
{
    const QString workOrder = kOrderRulesRoot + "/counters/work_order_number";
    const QString units = kOrderRulesRoot + "/counters/order_units_offer";
    EXPECT_EQ(mergeAs("maker", workOrder, {{"current", 3000}}), kOrderDenied);
    EXPECT_EQ(mergeAs("approver", workOrder, {{"current", 3000}}), "");
    EXPECT_EQ(mergeAs("manager", workOrder, {{"current", 2999}}), kOrderDenied) << "never down";
    EXPECT_EQ(mergeAs("manager", workOrder, {{"current", "3001"}}), kOrderDenied);
    EXPECT_EQ(codeAs<void>("manager", [&] { return database->remove(workOrder); }), kOrderDenied);

    EXPECT_EQ(mergeAs("quoter", units, {{"revision", 1}}), kOrderDenied);
    EXPECT_EQ(mergeAs("maker", units, {{"revision", 1}}), "");
    EXPECT_EQ(mergeAs("maker", units, {{"revision", 1}}), kOrderDenied);
    EXPECT_EQ(mergeAs("maker", kOrderRulesRoot + "/counters/other", {{"revision", 1}}), kOrderDenied);
    // The offer number counter keeps its own rule.
    EXPECT_EQ(mergeAs("quoter", kOrderRulesRoot + "/counters/offer_number", {{"lastMillis", 5}}), "");
}

TEST_F(OrderAccessRulesTest, AnOrderCreatorCarriesGrantsAcrossTheOffersOfItsChain)
{
    const QString offer = kOrderRulesRoot + "/offers/offer";
    EXPECT_EQ(mergeAs("maker", offer, {{"visibleToUserIds", CloudArray{"maker", "plain"}}}), "");
    EXPECT_EQ(mergeAs("maker", offer, {{"visibleToUserIds", CloudArray{"maker"}}, {"city", "Bursa"}}), kOrderDenied)
        << "grants alone";
    run(admin->remove(orderPath("mine")));
    for (const char *id : {"shared", "foreign", "byApprover"})
        run(admin->remove(orderPath(id)));
    EXPECT_EQ(mergeAs("maker", offer, {{"visibleToUserIds", CloudArray{"maker"}}}), kOrderDenied) << "an offer without orders";
}

TEST_F(OrderAccessRulesTest, TheWorkflowPassesThroughTheRepositoryForThoseAllowed)
{
    const auto full = [](const QString &id, const QString &creator) {
        return FirestoreOrderRepositoryMapping::encodeOrder(storeSampleOrder(id, [&](Order::Fields &f) {
            f.createdByUserId = creator;
            f.sourceOfferId = QStringLiteral("offer");
        }));
    };
    // Only orders in their whole stored form from here: creation reads every order of the offer.
    for (const char *id : {"mine", "shared", "foreign", "byApprover"})
        run(admin->remove(orderPath(id)));
    run(admin->set(orderPath("byManager"), full("byManager", "manager")));
    run(admin->set(orderPath("byMaker"), full("byMaker", "maker")));

    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    auto local = std::make_shared<LocalOrderRepository>(&preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
    FirestoreOrderRepository repository(
        local, [db = database] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); },
        [](FinancialRecord) -> QCoro::Task<void> { co_return; });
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
    EXPECT_EQ(run(repository.changeOrder("byManager", true, approveAs("manager")))->workOrderNumber(), std::int64_t(3000));
    signInAs("approver");
    EXPECT_EQ(run(repository.changeOrder("byMaker", true, approveAs("approver")))->workOrderNumber(), std::int64_t(3001));
    // The maker may not, and nothing of the refused commit is stored.
    run(admin->set(orderPath("pending"), full("pending", "manager")));
    signInAs("maker");
    EXPECT_EQ(codeOf(repository.changeOrder("pending", true, approveAs("maker"))), kOrderDenied);
    EXPECT_EQ(valueOf(admin->get(kOrderRulesRoot + "/counters/work_order_number")).get("current"), CloudValue(3001));
    EXPECT_FALSE(valueOf(admin->get(kOrderRulesRoot + "/financial_records/pending")).exists);

    // A maker creates orders of an offer they see, raising its counter in the same commit.
    const OfferOrdersBuilder one = [](const std::vector<Order> &stored) {
        std::vector<Order> created;
        created.push_back(storeSampleOrder(QStringLiteral("unit%1").arg(stored.size() + 1), [&](Order::Fields &f) {
            f.createdByUserId = QStringLiteral("maker");
            f.sourceOfferId = QStringLiteral("offer");
            f.sourceOfferUnitIndex = int(stored.size()) + 1;
        }));
        return created;
    };
    EXPECT_EQ(codeOf(repository.createOrdersForOffer("offer", one)), "");
    signInAs("quoter");
    EXPECT_EQ(codeOf(repository.createOrdersForOffer("offer", one)), kOrderDenied);
}
