/*
 * Runs the revision workflow through controllers against a cloud database and checks the documents
 * that remain, including when two processes act at once, when a write fails and when server rules
 * apply. The fixture seeds the members through an admin handle and builds two devices with
 * separate local stores. A test seeds orders or revisions, signs in, runs a controller on a device
 * and reads the outcome back through the admin handle. The signed-in sender and the user the
 * controller believes in are set separately, so a forged client can be played.
 */
#include "core/app/cloud_server_side.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/repositories/local_offer_repository.h"
#include "features/order_revisions/controllers/order_revision_controller.h"
#include "features/order_revisions/controllers/order_revision_workflow_steps.h"
#include "features/order_revisions/repositories/firestore_order_revision_workflow_store.h"
#include "features/order_revisions/repositories/local_order_revision_repository.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "features/orders/models/order_source_offer_pricing_snapshot.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/local_financial_record_repository.h"
#include "features/orders/repositories/local_order_repository.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"
#include "support/order_store_samples.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The path resolver built in device() gets the same company and "modular_tank" segment. Both must
// change together, or the tests would seed documents the workflow does not look at.
const QString kWorkflowRoot = QStringLiteral("companies/c1/modular_tank/root");
const QString kBaseOfferId = QStringLiteral("18F2A3C4B10");
const QString kRevisionOfferId = QStringLiteral("18F2A3C4B10-R1");

// The uid also serves as the display name and as the first part of the email address. The rights
// are applied on top of a user without any.
struct WorkflowMember {
    const char *uid;
    AppUserChanges rights;
};

// Members of c1 by what they may do.
const std::vector<WorkflowMember> &workflowMembers()
{
    // The order of this list is also the order of the visibility lists on seeded offers and
    // orders, and the attach test compares those as ordered lists.
    static const std::vector<WorkflowMember> members = {
        {"manager", {.isManager = true}},
        {"creator", {.createOrders = true}},
        {"approver", {.approveOrders = true}},
        {"stages", {.enterProductionStages = true}},
        {"sales", {.createOrders = true, .approveOrders = true}},
        {"quotes", {.createQuotes = true}},
    };
    return members;
}

// An unknown uid gives a user without rights instead of an error, so a misspelt name in a test
// shows up as a refusal.
AppUser workflowAppUser(const QString &uid)
{
    for (const WorkflowMember &member : workflowMembers()) {
        if (uid == QLatin1String(member.uid))
            return AppUser(uid, uid, uid + QStringLiteral("@example.com")).copyWith(member.rights);
    }
    return AppUser(uid, uid, uid + QStringLiteral("@example.com"));
}

QStringList workflowMemberIds()
{
    QStringList ids;
    for (const WorkflowMember &member : workflowMembers())
        ids.append(QString::fromLatin1(member.uid));
    return ids;
}

// Builds the base offer, or the revision that replaces it. The revision differs in size, volume
// and price, and names the base offer as both root and parent.
Offer workflowOffer(const QString &id, bool revision)
{
    Offer::Fields f = sampleOffer(id).fields();
    f.createdByUserId = QStringLiteral("manager");
    f.visibleToUserIds = workflowMemberIds();
    f.quantity = 3;
    if (revision) {
        f.isRevision = true;
        f.revisionNumber = 1;
        f.rootOfferId = kBaseOfferId;
        f.parentOfferId = kBaseOfferId;
        f.aFull = 6;
        f.volume = 40.0;
        f.priceExclVat = 150000.0;
        // Follows from the line above with the rate of 20 the controllers use: 150000 plus 20
        // percent is 180000.
        f.priceInclVat = 180000.0;
    }
    return Offer(std::move(f));
}

// Builds one unit of an offer for three. Unit 2 becomes order o-2 with work order number 3002 and
// source offer number 18F2A3C4B10-2.
Order workflowOrder(int unit, const std::function<void(Order::Fields &)> &edit = {})
{
    const Offer base = workflowOffer(kBaseOfferId, false);
    // The prices are derived from the same base offer that seedOrders stores, so the order and its
    // offer agree.
    const OrderSourceOfferPricingSnapshot pricing = OrderSourceOfferPricingSnapshot::fromOffer(base, 20.0);
    return storeSampleOrder(QStringLiteral("o-%1").arg(unit), [&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.workOrderNumber = 3000 + unit;
        f.approvedAt = LocalDateTime(2025, 5, 1, 9, 0);
        f.approvedByUserId = QStringLiteral("manager");
        f.createdByUserId = QStringLiteral("manager");
        f.visibleToUserIds = workflowMemberIds();
        f.sourceOfferQuantity = 3;
        f.sourceOfferUnitIndex = unit;
        f.sourceOfferNumber = kBaseOfferId + QStringLiteral("-%1").arg(unit);
        f.sourceOfferCurrency = pricing.currency;
        f.sourceOfferIsVatFree = pricing.isVatFree;
        f.sourceOfferUnitPriceExclVat = pricing.unitPriceExclVat;
        f.sourceOfferUnitPriceInclVat = pricing.unitPriceInclVat;
        f.sourceOfferIsShippingExcluded = pricing.isShippingExcluded;
        f.sourceOfferIsAssemblyExcluded = pricing.isAssemblyExcluded;
        f.sourceOfferPaymentType = pricing.paymentType;
        f.productionStageSnapshot = {QStringLiteral("Cutting"), QStringLiteral("Welding")};
        // Runs last, so a test can override any field set above. The check is needed because
        // calling an empty std::function throws.
        if (edit)
            edit(f);
    });
}

// Builds the revision of one unit, where the last argument is the size of its group. Unit 2 of 3
// gives r-2 on o-2, in group g-1 with o-1 to o-3; a size of 1 leaves the group fields empty.
OrderRevision workflowRevision(int unit, OrderRevisionStatus status, int orders)
{
    OrderRevision::Fields f;
    f.id = QStringLiteral("r-%1").arg(unit);
    f.orderId = QStringLiteral("o-%1").arg(unit);
    f.revisionNumber = 1;
    f.status = status;
    f.requestedAt = LocalDateTime(2025, 5, 2, 9, 0);
    f.requestedByUserId = QStringLiteral("stages");
    if (orders > 1) {
        f.revisionGroupId = QStringLiteral("g-1");
        for (int i = 1; i <= orders; ++i)
            f.groupedOrderIds.append(QStringLiteral("o-%1").arg(i));
    }
    // A revision still waiting for its offer has neither an offer reference nor a cost bearer. In
    // any other status it gets both.
    if (status != OrderRevisionStatus::pendingOffer) {
        f.revisionOfferId = kRevisionOfferId;
        f.revisionOfferNumber = kRevisionOfferId;
        f.operationalCostBearer = OrderRevisionOperationalCostBearer::manufacturer;
    }
    return OrderRevision(std::move(f));
}

// One device: its own backend on the shared database file, its own local stores.
struct WorkflowDevice {
    // Null on the device that shares the fixture's connection. controllerOn tells the two devices
    // apart by it.
    std::unique_ptr<CloudBackendUnderTest> backend;
    std::shared_ptr<CloudDatabase> client;
    std::unique_ptr<PreferenceStore> preferences;
    // The repositories are held by pointer because the workflow store keeps their raw addresses,
    // which stay valid when the struct is moved.
    std::unique_ptr<LocalOrderRevisionRepository> revisions;
    std::unique_ptr<LocalOrderRepository> orders;
    std::unique_ptr<LocalOfferRepository> offers;
    std::unique_ptr<LocalFinancialRecordRepository> records;
    std::unique_ptr<FirestoreOrderRevisionWorkflowStore> store;
};

class OrderRevisionWorkflowCloudTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        // Has to come first, since the admin handle used below belongs to the base class.
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        seed.set("companies/c1", {{"companyId", "c1"}});
        for (const WorkflowMember &member : workflowMembers()) {
            const QString uid = QString::fromLatin1(member.uid);
            seed.set("global_users/" + uid, {{"companyId", "c1"}, {"email", uid + "@example.com"}, {"isActive", true}});
            // The stored rights come from the same function as the user given to the controllers,
            // so server and device agree on them unless a test sets actingAs.
            CloudMap record = workflowAppUser(uid).toJson();
            record.insert(QStringLiteral("companyId"), QStringLiteral("c1"));
            record.insert(QStringLiteral("isActive"), true);
            seed.set("companies/c1/users/" + uid, record);
        }
        run(admin->commit(seed));
        first = device(false);
        second = device(true);
    }
    void TearDown() override
    {
        // Lets go of the devices' clients, and of the second one's backend, before the base class
        // tears down.
        first = {};
        second = {};
        CloudDatabaseTest::TearDown();
    }

    // Reopens the database with the server side in place. The devices hold clients of the earlier
    // connection, so they are dropped first and built again afterwards. Call it before making a
    // controller, because a controller keeps a pointer to the store of its device.
    void useServerRules()
    {
        first = {};
        second = {};
        reopen(cloudServerSide());
        first = device(false);
        second = device(true);
    }

    // Builds a device either on the fixture's own connection or, with ownBackend, on a separate
    // one that acts as another process.
    WorkflowDevice device(bool ownBackend)
    {
        WorkflowDevice made;
        made.client = ownBackend ? connectOtherProcess(made.backend) : database;
        // Each device has its own memory backend, so a local copy on one is not visible on the
        // other.
        made.preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        const auto company = [] { return std::optional<QString>(QStringLiteral("c1")); };
        made.revisions = std::make_unique<LocalOrderRevisionRepository>(made.preferences.get(), company);
        made.orders = std::make_unique<LocalOrderRepository>(made.preferences.get(), company);
        made.offers = std::make_unique<LocalOfferRepository>(made.preferences.get(), company);
        made.records = std::make_unique<LocalFinancialRecordRepository>(made.preferences.get(), company);
        // The resolver callback below outlives this function, so it captures its own share of the
        // client rather than a reference to the local struct.
        std::shared_ptr<CloudDatabase> client = made.client;
        made.store = std::make_unique<FirestoreOrderRevisionWorkflowStore>(
            LocalOrderRevisionWorkflowStore::Stores{made.revisions.get(), made.orders.get(), made.offers.get(), made.records.get()},
            [client] { return FirestorePathResolver(client, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
        return made;
    }

    // Stores orders o-1 up to the given count, and the base offer they come from, in one batch
    // sent as the administrator.
    void seedOrders(int count)
    {
        CloudWriteBatch seed;
        for (int unit = 1; unit <= count; ++unit)
            seed.set(kWorkflowRoot + QStringLiteral("/orders/o-%1").arg(unit), FirestoreOrderRepositoryMapping::encodeOrder(workflowOrder(unit)));
        seed.set(kWorkflowRoot + "/offers/" + kBaseOfferId, FirestoreOfferRepositoryMapping::encodeOffer(workflowOffer(kBaseOfferId, false)));
        run(admin->commit(seed));
    }

    // Stores the orders, one revision for each and the revision offer. A count of 1 gives a
    // revision without a group. The offer is stored for every status, but a revision in
    // pendingOffer does not refer to it yet.
    void seedGroup(int count, OrderRevisionStatus status)
    {
        seedOrders(count);
        CloudWriteBatch seed;
        for (int unit = 1; unit <= count; ++unit) {
            const OrderRevision revision = workflowRevision(unit, status, count);
            seed.set(kWorkflowRoot + "/order_revisions/" + revision.id(), OrderRevisionCloudForm::encode(revision));
        }
        seed.set(kWorkflowRoot + "/offers/" + kRevisionOfferId, FirestoreOfferRepositoryMapping::encodeOffer(workflowOffer(kRevisionOfferId, true)));
        run(admin->commit(seed));
    }

    // Reads as the administrator, so the result does not depend on who is signed in. A missing
    // document gives nullopt.
    std::optional<OrderRevision> storedRevision(const QString &id)
    {
        const CloudDocumentSnapshot document = run(admin->get(kWorkflowRoot + "/order_revisions/" + id));
        if (!document.exists)
            return std::nullopt;
        return OrderRevisionCloudForm::decode(document.id, document.data);
    }

    // Decodes every document, so a single one that does not read makes the call throw. The test
    // that stores such a document looks at the controller's result instead.
    std::vector<OrderRevision> storedRevisions()
    {
        std::vector<OrderRevision> revisions;
        for (const CloudDocumentSnapshot &document : run(admin->query(CloudQuery(kWorkflowRoot + "/order_revisions"))).documents)
            revisions.push_back(OrderRevisionCloudForm::decode(document.id, document.data));
        return revisions;
    }

    Order storedOrder(int unit)
    {
        return FirestoreOrderRepositoryMapping::mapOrderDocument(run(admin->get(kWorkflowRoot + QStringLiteral("/orders/o-%1").arg(unit))));
    }

    // Counts documents without decoding them.
    int storedCount(const QString &collection) { return int(run(admin->query(CloudQuery(kWorkflowRoot + "/" + collection))).size()); }

    // A controller on the device as that member; the group and baseline come from the stored
    // documents as the administrator reads them.
    OrderRevisionController controllerOn(WorkflowDevice &device, const QString &uid, const Order &order, const QString &actingAs = {})
    {
        OrderRevisionWorkflowServices services;
        // A raw pointer, so the device has to keep its store for as long as the controller is
        // used.
        FirestoreOrderRevisionWorkflowStore *store = device.store.get();
        services.store = [store]() -> OrderRevisionWorkflowStore & { return *store; };
        // With uid "stages" and actingAs "manager", the controller sees a manager with a manager's
        // rights, while the owner id below stays "stages".
        const AppUser user = workflowAppUser(actingAs.isEmpty() ? uid : actingAs);
        services.currentUser = [user] { return std::optional<AppUser>(user); };
        services.ownerId = [uid](const std::optional<AppUser> &) { return std::optional<QString>(uid); };
        std::shared_ptr<CloudDatabase> adminHandle = admin;
        // Reads all stored revisions and keeps the given one together with those of its group. A
        // revision without a group id matches only itself, so two ungrouped revisions are not
        // taken for one group.
        const auto groupOf = [adminHandle](OrderRevision revision) -> QCoro::Task<std::vector<OrderRevision>> {
            auto reading = adminHandle->query(CloudQuery(kWorkflowRoot + "/order_revisions"));
            const CloudQuerySnapshot snapshot = co_await reading;
            std::vector<OrderRevision> members;
            for (const CloudDocumentSnapshot &document : snapshot.documents) {
                const OrderRevision stored = OrderRevisionCloudForm::decode(document.id, document.data);
                if (stored.id() == revision.id() || (revision.revisionGroupId() && stored.revisionGroupId() == revision.revisionGroupId()))
                    members.push_back(stored);
            }
            co_return members;
        };
        services.pendingMembers = groupOf;
        services.membersSharingOffer = groupOf;
        // Every order here comes from the base offer, so the baseline is fixed whatever revision
        // is asked about.
        services.baselineOfferId = [](Order, OrderRevision, std::optional<Offer>) -> QCoro::Task<std::optional<QString>> {
            co_return std::optional<QString>(kBaseOfferId);
        };
        services.offerById = [](QString) -> QCoro::Task<std::optional<Offer>> { co_return std::nullopt; };
        services.orderById = [adminHandle](QString id, std::optional<AppUser>) -> QCoro::Task<std::optional<Order>> {
            auto reading = adminHandle->get(kWorkflowRoot + "/orders/" + id);
            const CloudDocumentSnapshot document = co_await reading;
            co_return std::optional<Order>(FirestoreOrderRepositoryMapping::mapOrderDocument(document));
        };
        // Reports that nothing is pending, so when a second request is refused, the refusal cannot
        // come from this service and has to come from the workflow's own reads.
        services.pendingRevisionOf = [](QString) -> QCoro::Task<std::optional<OrderRevision>> { co_return std::nullopt; };
        // One stage more than the snapshot on the seeded orders, which lacks "Paint".
        services.productionStages = [] { return QStringList{QStringLiteral("Cutting"), QStringLiteral("Welding"), QStringLiteral("Paint")}; };
        services.kdvRate = [] { return 20.0; };
        services.now = [] { return LocalDateTime(2025, 6, 2, 10, 30); };
        // Shared, so copies of the callback continue one count. The prefix keeps the devices
        // apart: their first ids are first-1 and second-1, and two requests at once do not collide
        // on one id.
        auto counter = std::make_shared<int>(0);
        const QString prefix = device.backend ? QStringLiteral("second-") : QStringLiteral("first-");
        services.uuid = [counter, prefix] { return prefix + QString::number(++*counter); };
        return OrderRevisionController(order, {}, std::move(services));
    }

    WorkflowDevice first;
    WorkflowDevice second;
};

// Waits for both tasks. A QCoro task starts running when it is created, so both are already under
// way here, and awaiting them in turn does not run them in turn.
template <typename A, typename B> QCoro::Task<void> workflowBoth(QCoro::Task<A> a, QCoro::Task<B> b)
{
    co_await a;
    co_await b;
}

// Stores the result of a task in a variable of the test, which has to live until the task is done.
// The task is taken by value so that it stays alive in this coroutine.
template <typename T> QCoro::Task<void> workflowKeep(std::optional<T> *into, QCoro::Task<std::optional<T>> task)
{
    *into = co_await task;
}

// The approval's writes with the order pointed at another offer than the one approved.
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> workflowApprovalOntoAnotherOffer(
    OrderRevisionWorkflowReads &reads, std::shared_ptr<const OrderRevisionWorkflowSteps::ApproveInputs> in)
{
    auto approving = OrderRevisionWorkflowSteps::approve(reads, in);
    std::optional<OrderRevisionWorkflowWrites> writes = co_await approving;
    // The step may decide to write nothing, and then there is no patch to change.
    if (writes) {
        for (OrderRevisionWorkflowWrites::OrderPatch &patch : writes->orders)
            patch.fields.insert(QStringLiteral("activeSourceOfferId"), kBaseOfferId);
    }
    co_return writes;
}

} // namespace

TEST_F(OrderRevisionWorkflowCloudTest, TwoProcessesRequestingOnOneOrderAtOnceLeaveOnePendingRevision)
{
    seedOrders(1);
    signInAs("stages");
    OrderRevisionController onFirst = controllerOn(first, "stages", workflowOrder(1));
    OrderRevisionController onSecond = controllerOn(second, "stages", workflowOrder(1));
    std::optional<OrderRevision> a;
    std::optional<OrderRevision> b;
    // Both requests are started before run() waits for either, which lets them overlap.
    auto requestingA = workflowKeep(&a, onFirst.submitRevisionRequest({}, OrderRevisionRequestedConfiguration{}));
    auto requestingB = workflowKeep(&b, onSecond.submitRevisionRequest({}, OrderRevisionRequestedConfiguration{}));
    run(workflowBoth(std::move(requestingA), std::move(requestingB)));
    // Exactly one of the two may return a revision.
    EXPECT_NE(a.has_value(), b.has_value()) << "both or neither request went through";
    const std::vector<OrderRevision> stored = storedRevisions();
    ASSERT_EQ(stored.size(), 1u);
    // The request that lost leaves no document and uses up no number.
    EXPECT_EQ(stored[0].revisionNumber(), 1);
    EXPECT_EQ(stored[0].status(), OrderRevisionStatus::pendingOffer);
}

TEST_F(OrderRevisionWorkflowCloudTest, RequestNumbersAfterAStoredRevisionThatDoesNotRead)
{
    seedOrders(1);
    // Lacks the request date, without which decoding fails. Its number 3 must count all the same,
    // so the next revision gets 4 and not 1.
    run(admin->set(kWorkflowRoot + "/order_revisions/broken", {{"orderId", "o-1"}, {"revisionNumber", 3}, {"status", "cancelled"}}));
    signInAs("stages");
    OrderRevisionController controller = controllerOn(first, "stages", workflowOrder(1));
    const std::optional<OrderRevision> created = run(controller.submitRevisionRequest({}, OrderRevisionRequestedConfiguration{}));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->revisionNumber(), 4);
}

TEST_F(OrderRevisionWorkflowCloudTest, TwoProcessesApprovingAGroupAtOnceApproveEachMemberOnce)
{
    seedGroup(3, OrderRevisionStatus::pendingCustomerApproval);
    signInAs("manager");
    // The devices start from different members of one group, so the approvals meet on the same
    // three orders although neither names the other's revision.
    OrderRevisionController onFirst = controllerOn(first, "manager", workflowOrder(1));
    OrderRevisionController onSecond = controllerOn(second, "manager", workflowOrder(2));
    std::optional<Order> a;
    std::optional<Order> b;
    auto approvingA = workflowKeep(&a, onFirst.approveRevision(workflowRevision(1, OrderRevisionStatus::pendingCustomerApproval, 3)));
    auto approvingB = workflowKeep(&b, onSecond.approveRevision(workflowRevision(2, OrderRevisionStatus::pendingCustomerApproval, 3)));
    run(workflowBoth(std::move(approvingA), std::move(approvingB)));
    EXPECT_NE(a.has_value(), b.has_value());
    // One record for each member; two approvals in full would have aimed at six.
    EXPECT_EQ(storedCount("financial_records"), 3);
    for (int unit = 1; unit <= 3; ++unit) {
        const Order order = storedOrder(unit);
        EXPECT_EQ(order.activeRevisionNumber(), 1);
        EXPECT_EQ(order.activeSourceOfferId(), kRevisionOfferId);
        // A single approval leaves two runs on an order: the work done so far and the round for
        // the revision.
        EXPECT_EQ(order.productionRuns().size(), 2u) << "a member was approved twice";
        EXPECT_EQ(storedRevision(QStringLiteral("r-%1").arg(unit))->status(), OrderRevisionStatus::approved);
    }
}

TEST_F(OrderRevisionWorkflowCloudTest, AFailedWriteOfTheLastMemberWritesNothing)
{
    seedGroup(3, OrderRevisionStatus::pendingCustomerApproval);
    signInAs("manager");
    // The fault is set on a document of the third member, so the writes for the first two are
    // sound by themselves and must still not remain.
    backend->faults().failNext(kWorkflowRoot + "/financial_records/o-3_rev_1", QStringLiteral("unavailable"));
    OrderRevisionController controller = controllerOn(first, "manager", workflowOrder(1));
    EXPECT_EQ(codeOf(controller.approveRevision(workflowRevision(1, OrderRevisionStatus::pendingCustomerApproval, 3))),
              QStringLiteral("unavailable"));
    // Clears the fault before the stored state is read back.
    backend->faults().clear();
    EXPECT_EQ(storedCount("financial_records"), 0);
    for (int unit = 1; unit <= 3; ++unit) {
        // Zero is the number of an order on which no revision has been approved.
        EXPECT_EQ(storedOrder(unit).activeRevisionNumber(), 0);
        EXPECT_EQ(storedRevision(QStringLiteral("r-%1").arg(unit))->status(), OrderRevisionStatus::pendingCustomerApproval);
    }
}

TEST_F(OrderRevisionWorkflowCloudTest, WorkEnteredWhileThePageWasOpenSurvivesTheApproval)
{
    seedGroup(1, OrderRevisionStatus::pendingCustomerApproval);
    // The order as the page loaded it. The controller is given this copy after the stored one has
    // moved on.
    const Order shown = workflowOrder(1);
    // Meanwhile a stage is completed, a hold set and an assembly day planned on another device.
    Order::Fields meanwhile = shown.fields();
    OrderProductionStageEntry::Fields entry;
    entry.stageLabel = QStringLiteral("Cutting");
    entry.enteredAt = LocalDateTime(2025, 6, 1, 8, 0);
    entry.enteredByUserId = QStringLiteral("stages");
    entry.enteredByUserName = QStringLiteral("stages");
    meanwhile.completedProductionStages = {OrderProductionStageEntry(entry)};
    meanwhile.isOnHold = true;
    meanwhile.holdSetByUserId = QStringLiteral("manager");
    meanwhile.plannedAssemblyDate = LocalDateTime(2025, 7, 1);
    run(admin->set(kWorkflowRoot + "/orders/o-1", FirestoreOrderRepositoryMapping::encodeOrder(Order(meanwhile))));

    signInAs("manager");
    // Gets the outdated order on purpose. If the approval wrote that copy back as a whole, the
    // hold, the assembly day and the finished stage would be lost.
    OrderRevisionController controller = controllerOn(first, "manager", shown);
    const std::optional<Order> changed = run(controller.approveRevision(workflowRevision(1, OrderRevisionStatus::pendingCustomerApproval, 1)));
    ASSERT_TRUE(changed);
    const Order stored = storedOrder(1);
    // The returned order must equal the stored one in every field, so the caller can go on with it
    // without reading again.
    EXPECT_EQ(stored.fields(), changed->fields());
    EXPECT_TRUE(stored.isOnHold());
    EXPECT_EQ(stored.plannedAssemblyDate(), LocalDateTime(2025, 7, 1));
    ASSERT_EQ(stored.productionRuns().size(), 2u);
    // The finished stage moves into the first run, and the order's own list is emptied for the new
    // round.
    ASSERT_EQ(stored.productionRuns()[0].completedStages().size(), 1u);
    EXPECT_EQ(stored.productionRuns()[0].completedStages()[0].stageLabel(), QStringLiteral("Cutting"));
    EXPECT_TRUE(stored.completedProductionStages().empty());
    // The device's copy follows the commit.
    EXPECT_EQ(first.orders->readById(QStringLiteral("o-1"))->fields(), stored.fields());
}

// The server's rules on what the workflow writes.

struct WorkflowRuleCase {
    const char *name;
    // The one whose credentials send the writes, and the one the device thinks is signed in.
    QString sender;
    QString actingAs;
    // Also selects the action: approved means the case asks for a revert, and any other status
    // means it asks for an approval.
    OrderRevisionStatus seeded;
    bool allowed;
};

class OrderRevisionWorkflowRules : public OrderRevisionWorkflowCloudTest, public ::testing::WithParamInterface<WorkflowRuleCase> {};

TEST_P(OrderRevisionWorkflowRules, ApprovalAndRevert)
{
    const WorkflowRuleCase &c = GetParam();
    useServerRules();
    seedGroup(1, c.seeded);
    Order order = workflowOrder(1);
    if (c.seeded == OrderRevisionStatus::approved) {
        // Approved once through the workflow by a manager, then the revert is asked.
        signInAs("manager");
        // seedGroup has stored the revision as approved beside an order that no revision has
        // touched. It is set back to pending so that a real approval can bring both into step.
        run(admin->set(kWorkflowRoot + "/order_revisions/r-1",
                       OrderRevisionCloudForm::encode(workflowRevision(1, OrderRevisionStatus::pendingCustomerApproval, 1))));
        OrderRevisionController approving = controllerOn(first, "manager", order);
        const std::optional<Order> approved = run(approving.approveRevision(workflowRevision(1, OrderRevisionStatus::pendingCustomerApproval, 1)));
        ASSERT_TRUE(approved);
        // The revert has to start from the revised order, not from the one seeded.
        order = *approved;
    }
    signInAs(c.sender);
    OrderRevisionController controller = controllerOn(first, c.sender, order, c.actingAs);
    // Read after the preparation, so for a revert it holds what the approval wrote.
    const std::optional<OrderRevision> given = storedRevision(QStringLiteral("r-1"));
    ASSERT_TRUE(given);
    QString code;
    if (c.seeded == OrderRevisionStatus::approved)
        code = codeOf(controller.cancelRevision(*given));
    else
        code = codeOf(controller.approveRevision(*given));
    EXPECT_EQ(code, c.allowed ? QString() : QStringLiteral("permission-denied"));
    // An approval that passes gives 1 and a refused one 0. For a revert it is the other way round:
    // allowed gives 0, and refused leaves the 1 from the approval before it.
    const int expected = c.allowed == (c.seeded != OrderRevisionStatus::approved) ? 1 : 0;
    EXPECT_EQ(storedOrder(1).activeRevisionNumber(), expected);
}

// In the forged cases the device believes a manager is signed in while the sender lacks the right,
// so the refusal has to come from the server. The case names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderRevisionWorkflowRules,
    ::testing::Values(WorkflowRuleCase{"ApprovalByOrderCreator", "creator", {}, OrderRevisionStatus::pendingCustomerApproval, true},
                      WorkflowRuleCase{"ApprovalByOrderApprover", "approver", {}, OrderRevisionStatus::pendingCustomerApproval, true},
                      WorkflowRuleCase{"ForgedApprovalByStagesOnlyMember", "stages", "manager",
                                       OrderRevisionStatus::pendingCustomerApproval, false},
                      WorkflowRuleCase{"RevertByManager", "manager", {}, OrderRevisionStatus::approved, true},
                      WorkflowRuleCase{"ForgedRevertByNonManager", "sales", "manager", OrderRevisionStatus::approved, false}),
    [](const ::testing::TestParamInfo<WorkflowRuleCase> &info) { return std::string(info.param.name); });

TEST_F(OrderRevisionWorkflowCloudTest, RevisionFieldsChangeOnlyBesideTheirRevision)
{
    useServerRules();
    seedGroup(1, OrderRevisionStatus::pendingCustomerApproval);
    // Even the manager is refused: the rule depends on the revision being written along with the
    // order, not only on the sender's rights.
    for (const char *uid : {"manager", "sales"}) {
        signInAs(uid);
        // Goes straight to the client, past the controller and the workflow store, so the order is
        // written without its revision.
        EXPECT_EQ(codeOf(first.client->update(kWorkflowRoot + "/orders/o-1", {{QStringLiteral("activeRevisionNumber"), CloudValue(1)},
                                                                               {QStringLiteral("activeSourceOfferId"), CloudValue(kRevisionOfferId)},
                                                                               {QStringLiteral("aFull"), CloudValue(6)}})),
                  QStringLiteral("permission-denied"))
            << uid;
    }
    EXPECT_EQ(storedOrder(1).activeRevisionNumber(), 0);
}

TEST_F(OrderRevisionWorkflowCloudTest, AttachingSharesTheOffersGrantsAcrossEachOrdersChainForQuoteMakers)
{
    useServerRules();
    seedGroup(2, OrderRevisionStatus::pendingOffer);
    // The revision offer as the price page stored it, shared with one more member.
    Offer::Fields stored = workflowOffer(kRevisionOfferId, true).fields();
    stored.createdByUserId = QStringLiteral("quotes");
    // The blanks around the name are deliberate. The lists checked below hold "guest" without
    // them.
    stored.visibleToUserIds.append(QStringLiteral(" guest "));
    run(admin->set(kWorkflowRoot + "/offers/" + kRevisionOfferId, FirestoreOfferRepositoryMapping::encodeOffer(Offer(stored))));
    signInAs("quotes");
    // A grant change of the chain on its own stays refused to a member who makes quotes only.
    CloudArray alone;
    // The same grant the attach makes further down, here sent without the revision writes that go
    // with it.
    alone.emplace_back(QStringLiteral("guest"));
    EXPECT_EQ(codeOf(first.client->update(kWorkflowRoot + "/offers/" + kBaseOfferId, {{QStringLiteral("visibleToUserIds"), CloudValue(alone)}})),
              QStringLiteral("permission-denied"));

    OrderRevisionController controller = controllerOn(first, "quotes", workflowOrder(1));
    RevisionOfferContext context;
    context.order = workflowOrder(1);
    context.baseOffer = workflowOffer(kBaseOfferId, false);
    // Built with a group size of 2, so it matches the r-1 that seedGroup stored.
    context.revision = workflowRevision(1, OrderRevisionStatus::pendingOffer, 2);
    context.operationalCostBearer = OrderRevisionOperationalCostBearer::manufacturer;
    context.operationalCostInclVat = 500.0;
    const std::optional<OrderRevision> attached = run(controller.attachRevisionOffer(context.revision, Offer(stored), context));
    ASSERT_TRUE(attached);
    // The guest comes after the seeded members, and the base offer must end up with the same list
    // as the revision offer.
    QStringList expected = workflowMemberIds();
    expected.append(QStringLiteral("guest"));
    for (const QString &offerId : {kBaseOfferId, kRevisionOfferId}) {
        const Offer offer = FirestoreOfferRepositoryMapping::mapOfferDocument(run(admin->get(kWorkflowRoot + "/offers/" + offerId)));
        EXPECT_EQ(offer.visibleToUserIds(), expected) << qPrintable(offerId);
    }
    // Attaching through the first revision must reach the second one too. Each carries the full
    // 500, not a share of it.
    for (int unit = 1; unit <= 2; ++unit) {
        const OrderRevision member = *storedRevision(QStringLiteral("r-%1").arg(unit));
        EXPECT_EQ(member.status(), OrderRevisionStatus::pendingCustomerApproval);
        EXPECT_EQ(member.operationalCostInclVat(), 500.0);
    }
}

TEST_F(OrderRevisionWorkflowCloudTest, AnApprovalMayPutTheOrderOnlyOntoTheApprovedOffer)
{
    useServerRules();
    seedGroup(1, OrderRevisionStatus::pendingCustomerApproval);
    signInAs("approver");
    // Filled by hand instead of by a controller, because the test has to change the writes between
    // the approval step and the commit.
    auto inputs = std::make_shared<OrderRevisionWorkflowSteps::ApproveInputs>();
    inputs->user = workflowAppUser(QStringLiteral("approver"));
    inputs->revision = workflowRevision(1, OrderRevisionStatus::pendingCustomerApproval, 1);
    inputs->memberIds = {QStringLiteral("r-1")};
    inputs->actorId = QStringLiteral("approver");
    inputs->now = LocalDateTime(2025, 6, 2, 10, 30);
    inputs->stageLabels = {QStringLiteral("Cutting")};
    inputs->kdvRate = 20.0;
    std::shared_ptr<const OrderRevisionWorkflowSteps::ApproveInputs> in = inputs;
    EXPECT_EQ(codeOf(first.store->run([in](OrderRevisionWorkflowReads &reads) { return workflowApprovalOntoAnotherOffer(reads, in); })),
              QStringLiteral("permission-denied"));
    // The refusal must leave the order as it was, and the next run then approves the same pending
    // revision from the same inputs.
    EXPECT_EQ(storedOrder(1).activeRevisionNumber(), 0);
    // The same approval onto the approved offer passes.
    EXPECT_EQ(codeOf(first.store->run([in](OrderRevisionWorkflowReads &reads) { return OrderRevisionWorkflowSteps::approve(reads, in); })),
              QString());
    EXPECT_EQ(storedOrder(1).activeSourceOfferId(), kRevisionOfferId);
}
