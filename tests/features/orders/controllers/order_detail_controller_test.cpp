#include "features/orders/controllers/order_detail_controller.h"

#include "features/orders/models/order_copy_with.h"
#include "platform/cloud/cloud_exception.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"
#include "support/offer_repository_fakes.h"
#include "support/stub_order_repository.h"

#include <QCoroFuture>
#include <QCoreApplication>
#include <QFuture>
#include <QPromise>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace quorvalin;

namespace {

// One stored copy of each order; changeOrder runs the builder over the stored copy, as the
// store's transaction does, so a test changes the stored order to play another device.
class WorkflowOrderStore : public StubOrderRepository {
public:
    std::map<QString, Order> stored;
    std::vector<FinancialRecord> records;
    std::vector<std::optional<CloudMap>> patches;
    std::vector<QString> deleted;
    std::int64_t nextNumber = 3000;
    int numbersTaken = 0;
    int changes = 0;
    // When set, the next change waits until it completes (a write still under way).
    std::optional<QFuture<void>> gate;
    bool failWrites = false;

    void put(const Order &order) { stored.insert_or_assign(order.id(), order); }
    const Order &at(const QString &id) const { return stored.at(id); }

    QCoro::Task<std::optional<Order>> changeOrder(QString orderId, bool needsWorkOrderNumber, OrderChangeBuilder build) override
    {
        if (gate) {
            QFuture<void> waiting = *gate;
            gate.reset();
            co_await waiting;
        }
        if (failWrites)
            throw CloudException::unavailable(QStringLiteral("offline"));
        const auto found = stored.find(orderId);
        if (found == stored.end())
            throw CloudException::notFound(QStringLiteral("order"));
        const Order current = found->second;
        std::optional<std::int64_t> number;
        if (needsWorkOrderNumber && !current.workOrderNumber())
            number = nextNumber;
        const std::optional<OrderChange> change = build(current, number);
        if (!change)
            co_return std::nullopt;
        if (number && change->order.workOrderNumber() == number) {
            ++nextNumber;
            ++numbersTaken;
        }
        if (change->financialRecord)
            records.push_back(*change->financialRecord);
        patches.push_back(change->patch);
        ++changes;
        put(change->order);
        const Order written = change->order;
        co_return written;
    }

    QCoro::Task<void> deleteOrder(QString orderId) override
    {
        deleted.push_back(orderId);
        stored.erase(orderId);
        co_return;
    }
};

const QString kWorkflowCreatorId = QStringLiteral("creator-7");
const QStringList kCompanyStages = {QStringLiteral("Cutting"), QStringLiteral("Welding"), QStringLiteral("Assembly")};

AppUser workflowUser(const std::string &role)
{
    const QString id = role == "approverCreator" ? kWorkflowCreatorId : QString::fromStdString(role) + "-id";
    const AppUser base(id, QString::fromStdString(role) + " Name", QString::fromStdString(role) + "@firma.test");
    if (role == "manager")
        return base.copyWith({.isManager = true});
    if (role == "approver" || role == "approverCreator")
        return base.copyWith({.approveOrders = true});
    if (role == "stages")
        return base.copyWith({.enterProductionStages = true});
    return base;
}

OrderProductionStageEntry workflowEntry(const QString &label, const QString &by = QStringLiteral("manager-id"))
{
    OrderProductionStageEntry::Fields fields;
    fields.stageLabel = label;
    fields.enteredByUserId = by;
    return OrderProductionStageEntry(fields);
}

// "pending", "pendingNumbered", "approved", "twoStages" (approved, two of three done),
// "cancelledApproved", "onHold", "plannedSpread" (assembly on 3-5 March).
Order workflowOrder(const std::string &state)
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-w1");
    fields.sourceOfferId = QStringLiteral("18F2A3C4B10");
    fields.createdByUserId = kWorkflowCreatorId;
    fields.status = OrderStatus::pendingApproval;
    if (state == "pendingNumbered")
        fields.workOrderNumber = 3007;
    if (state != "pending" && state != "pendingNumbered") {
        fields.status = OrderStatus::approved;
        fields.workOrderNumber = 3001;
        fields.approvedByUserId = QStringLiteral("manager-id");
        fields.productionStageSnapshot = kCompanyStages;
    }
    if (state == "twoStages" || state == "cancelledApproved")
        fields.completedProductionStages = {workflowEntry(QStringLiteral("Cutting")), workflowEntry(QStringLiteral("Welding"))};
    if (state == "cancelledApproved") {
        fields.status = OrderStatus::cancelled;
        fields.statusBeforeCancel = QStringLiteral("approved");
        fields.cancelledByUserId = QStringLiteral("manager-id");
        fields.cancelledAt = LocalDateTime::parseIso8601(QStringLiteral("2025-03-01T10:00:00.000"));
    }
    if (state == "onHold") {
        fields.isOnHold = true;
        fields.holdReason = OrderHoldReason::paymentNotMade;
        fields.holdSetByUserId = QStringLiteral("manager-id");
    }
    if (state == "plannedSpread") {
        fields.plannedAssemblyDate = LocalDateTime::parseIso8601(QStringLiteral("2025-03-02T21:00:00.000Z"));
        fields.plannedAssemblyDateKeys = {QStringLiteral("2025-03-03"), QStringLiteral("2025-03-04"), QStringLiteral("2025-03-05")};
    }
    return Order(fields);
}

Order withFields(const Order &order, const std::function<void(Order::Fields &)> &change)
{
    Order::Fields fields = order.fields();
    change(fields);
    return Order(fields);
}

class OrderDetailControllerTest : public ::testing::Test {
protected:
    WorkflowOrderStore store;
    test::InMemoryOfferRepository offers;
    std::optional<AppUser> user = workflowUser("manager");
    std::vector<Order> heard;

    void SetUp() override { offers.offers.push_back(test::sampleOffer()); }

    std::unique_ptr<OrderDetailController> makeController(const Order &onScreen)
    {
        OrderDetailControllerDependencies dependencies;
        dependencies.orderRepository = [this] { return &store; };
        dependencies.offerRepository = [this] { return &offers; };
        dependencies.currentUser = [this] { return user; };
        dependencies.productionStages = [] { return kCompanyStages; };
        return std::make_unique<OrderDetailController>(onScreen, [this](const Order &order) { heard.push_back(order); },
                                                       dependencies);
    }
};

// One operation of the state machine: what it starts from, who runs it, and what it must write.
struct WorkflowRow {
    const char *name;
    const char *state;
    const char *role;
    std::function<QCoro::Task<std::optional<Order>>(OrderDetailController &)> run;
    // None: the rule refuses and nothing is written.
    std::function<void(const Order &written, const WorkflowOrderStore &store)> check;
    // The stored order as another device left it after this screen loaded, so that the rule no
    // longer holds: the write must be refused.
    std::function<Order(const Order &)> changedMeanwhile;
};

void PrintTo(const WorkflowRow &row, std::ostream *os)
{
    *os << row.name;
}

const std::vector<WorkflowRow> &workflowRows()
{
    static const std::vector<WorkflowRow> rows = {
        {"approve pending as manager", "pending", "manager",
         [](OrderDetailController &c) { return c.approveOrder(std::nullopt); },
         [](const Order &o, const WorkflowOrderStore &s) {
             EXPECT_EQ(o.status(), OrderStatus::approved);
             EXPECT_EQ(o.workOrderNumber(), 3000);
             EXPECT_EQ(o.approvedByUserId(), QStringLiteral("manager-id"));
             EXPECT_TRUE(o.approvedAt().has_value());
             EXPECT_EQ(o.productionStageSnapshot(), kCompanyStages);
             ASSERT_EQ(s.records.size(), 1u);
             EXPECT_EQ(s.records[0].workOrderNumber(), 3000);
             EXPECT_EQ(s.numbersTaken, 1);
         },
         [](const Order &o) { return withFields(o, [](Order::Fields &f) { f.status = OrderStatus::approved; f.workOrderNumber = 3100; }); }},
        {"approve pending as approver", "pending", "approver",
         [](OrderDetailController &c) { return c.approveOrder(std::nullopt); },
         [](const Order &o, const WorkflowOrderStore &) { EXPECT_EQ(o.status(), OrderStatus::approved); },
         [](const Order &o) { return withFields(o, [](Order::Fields &f) { f.status = OrderStatus::cancelled; }); }},
        {"approve keeps an existing number", "pendingNumbered", "manager",
         [](OrderDetailController &c) { return c.approveOrder(test::sampleOffer()); },
         [](const Order &o, const WorkflowOrderStore &s) {
             EXPECT_EQ(o.workOrderNumber(), 3007);
             EXPECT_EQ(s.numbersTaken, 0);
             ASSERT_EQ(s.records.size(), 1u);
             EXPECT_EQ(s.records[0].workOrderNumber(), 3007);
         },
         nullptr},
        {"approve own order as approver", "pending", "approverCreator",
         [](OrderDetailController &c) { return c.approveOrder(std::nullopt); }, nullptr, nullptr},
        {"approve approved order", "approved", "manager", [](OrderDetailController &c) { return c.approveOrder(std::nullopt); },
         nullptr, nullptr},
        {"reject pending with reason", "pending", "approver",
         [](OrderDetailController &c) { return c.rejectOrder(QStringLiteral("  Price too high \n")); },
         [](const Order &o, const WorkflowOrderStore &s) {
             EXPECT_EQ(o.status(), OrderStatus::cancelled);
             EXPECT_EQ(o.statusBeforeCancel(), QStringLiteral("pendingApproval"));
             EXPECT_EQ(o.cancellationReason(), QStringLiteral("Price too high"));
             EXPECT_EQ(o.cancelledByUserId(), QStringLiteral("approver-id"));
             EXPECT_TRUE(o.cancelledAt().has_value());
             EXPECT_TRUE(s.records.empty());
         },
         [](const Order &o) { return withFields(o, [](Order::Fields &f) { f.status = OrderStatus::approved; }); }},
        {"reject with blanks only", "pending", "manager", [](OrderDetailController &c) { return c.rejectOrder(QStringLiteral("   ")); },
         nullptr, nullptr},
        {"reject own order as approver", "pending", "approverCreator",
         [](OrderDetailController &c) { return c.rejectOrder(QStringLiteral("No")); }, nullptr, nullptr},
        {"cancel approved with two stages", "twoStages", "manager", [](OrderDetailController &c) { return c.cancelOrder(); },
         [](const Order &o, const WorkflowOrderStore &) {
             EXPECT_EQ(o.status(), OrderStatus::cancelled);
             EXPECT_EQ(o.statusBeforeCancel(), QStringLiteral("approved"));
             EXPECT_FALSE(o.cancellationReason().has_value());
             EXPECT_EQ(o.workOrderNumber(), 3001);
             EXPECT_EQ(o.completedProductionStages().size(), 2u);
         },
         [](const Order &o) { return withFields(o, [](Order::Fields &f) { f.status = OrderStatus::cancelled; }); }},
        {"cancel pending", "pending", "manager", [](OrderDetailController &c) { return c.cancelOrder(); },
         [](const Order &o, const WorkflowOrderStore &) { EXPECT_EQ(o.statusBeforeCancel(), QStringLiteral("pendingApproval")); },
         nullptr},
        {"cancel as approver", "approved", "approver", [](OrderDetailController &c) { return c.cancelOrder(); }, nullptr, nullptr},
        {"reactivate a cancelled approved order", "cancelledApproved", "manager",
         [](OrderDetailController &c) { return c.reactivateOrder(); },
         [](const Order &o, const WorkflowOrderStore &) {
             EXPECT_EQ(o.status(), OrderStatus::approved);
             EXPECT_EQ(o.workOrderNumber(), 3001);
             EXPECT_EQ(o.completedProductionStages().size(), 2u);
             EXPECT_FALSE(o.statusBeforeCancel().has_value());
             EXPECT_FALSE(o.cancelledByUserId().has_value());
             EXPECT_FALSE(o.cancelledAt().has_value());
             EXPECT_EQ(o.reactivatedByUserId(), QStringLiteral("manager-id"));
             EXPECT_TRUE(o.reactivatedAt().has_value());
         },
         [](const Order &o) {
             return withFields(o, [](Order::Fields &f) {
                 f.status = OrderStatus::approved;
                 f.statusBeforeCancel.reset();
             });
         }},
        {"reactivate as approver", "cancelledApproved", "approver", [](OrderDetailController &c) { return c.reactivateOrder(); },
         nullptr, nullptr},
        {"hold without notes for a non-other reason", "approved", "approver",
         [](OrderDetailController &c) { return c.setOnHold(QStringLiteral("  "), OrderHoldReason::paymentNotMade); },
         [](const Order &o, const WorkflowOrderStore &) {
             EXPECT_TRUE(o.isOnHold());
             EXPECT_EQ(o.holdReason(), OrderHoldReason::paymentNotMade);
             EXPECT_EQ(o.holdNotes(), QString());
             EXPECT_EQ(o.holdSetByUserId(), QStringLiteral("approver-id"));
             EXPECT_TRUE(o.holdSetAt().has_value());
             EXPECT_EQ(o.status(), OrderStatus::approved);
         },
         [](const Order &o) { return withFields(o, [](Order::Fields &f) { f.isOnHold = true; }); }},
        {"hold with other and notes", "approved", "manager",
         [](OrderDetailController &c) { return c.setOnHold(QStringLiteral(" Crane booked later "), OrderHoldReason::other); },
         [](const Order &o, const WorkflowOrderStore &) { EXPECT_EQ(o.holdNotes(), QStringLiteral("Crane booked later")); }, nullptr},
        {"hold with other and blank notes", "approved", "manager",
         [](OrderDetailController &c) { return c.setOnHold(QStringLiteral(" "), OrderHoldReason::other); }, nullptr, nullptr},
        {"hold a never approved order", "pending", "manager",
         [](OrderDetailController &c) { return c.setOnHold(std::nullopt, OrderHoldReason::paymentNotMade); }, nullptr, nullptr},
        {"clear a hold", "onHold", "approver", [](OrderDetailController &c) { return c.clearOnHold(); },
         [](const Order &o, const WorkflowOrderStore &) {
             EXPECT_FALSE(o.isOnHold());
             EXPECT_FALSE(o.holdReason().has_value());
             EXPECT_FALSE(o.holdSetByUserId().has_value());
         },
         [](const Order &o) { return withFields(o, [](Order::Fields &f) { f.isOnHold = false; f.holdReason.reset(); }); }},
        {"clear a hold as stage worker", "onHold", "stages", [](OrderDetailController &c) { return c.clearOnHold(); }, nullptr,
         nullptr},
        {"complete the next stage", "approved", "manager",
         [](OrderDetailController &c) { return c.completeProductionStage(QStringLiteral("  ")); },
         [](const Order &o, const WorkflowOrderStore &s) {
             ASSERT_EQ(o.completedProductionStages().size(), 1u);
             const OrderProductionStageEntry &entry = o.completedProductionStages()[0];
             EXPECT_EQ(entry.stageLabel(), QStringLiteral("Cutting"));
             EXPECT_EQ(entry.enteredByUserId(), QStringLiteral("manager-id"));
             EXPECT_EQ(entry.enteredByUserName(), QStringLiteral("manager Name"));
             EXPECT_FALSE(entry.completionNotes().has_value());
             ASSERT_FALSE(s.patches.empty());
             EXPECT_TRUE(s.patches.back().has_value());
         },
         // Another device completed the same stage first.
         [](const Order &o) {
             return withFields(o, [](Order::Fields &f) { f.completedProductionStages = {workflowEntry(QStringLiteral("Cutting"))}; });
         }},
        {"complete the last stage with notes", "twoStages", "manager",
         [](OrderDetailController &c) { return c.completeProductionStage(QStringLiteral(" Delivered on site ")); },
         [](const Order &o, const WorkflowOrderStore &) {
             ASSERT_EQ(o.completedProductionStages().size(), 3u);
             EXPECT_EQ(o.completedProductionStages()[2].completionNotes(), QStringLiteral("Delivered on site"));
         },
         [](const Order &o) { return withFields(o, [](Order::Fields &f) { f.isOnHold = true; }); }},
        {"complete a stage on hold", "onHold", "manager",
         [](OrderDetailController &c) { return c.completeProductionStage(std::nullopt); }, nullptr, nullptr},
        {"revert the last stage", "twoStages", "approver", [](OrderDetailController &c) { return c.revertLastProductionStage(); },
         [](const Order &o, const WorkflowOrderStore &s) {
             ASSERT_EQ(o.completedProductionStages().size(), 1u);
             EXPECT_EQ(o.completedProductionStages()[0].stageLabel(), QStringLiteral("Cutting"));
             EXPECT_TRUE(s.patches.back().has_value());
         },
         // Another device took the last stage back first: this undo must not take a second one.
         [](const Order &o) {
             return withFields(o, [](Order::Fields &f) { f.completedProductionStages = {workflowEntry(QStringLiteral("Cutting"))}; });
         }},
        {"set the assembly date of an unplanned order", "approved", "approver",
         [](OrderDetailController &c) { return c.setPlannedAssemblyDate(QDate(2025, 3, 10)); },
         [](const Order &o, const WorkflowOrderStore &s) {
             EXPECT_TRUE(o.plannedAssemblyDate().has_value());
             EXPECT_EQ(o.plannedAssemblyDateAssignedByUserId(), QStringLiteral("approver-id"));
             EXPECT_TRUE(s.patches.back().has_value());
         },
         [](const Order &o) { return withFields(o, [](Order::Fields &f) { f.status = OrderStatus::cancelled; }); }},
        {"move a three-day assembly", "plannedSpread", "manager",
         [](OrderDetailController &c) { return c.setPlannedAssemblyDate(QDate(2025, 3, 10)); },
         [](const Order &o, const WorkflowOrderStore &) {
             EXPECT_EQ(o.plannedAssemblyDateKeys(),
                       (QStringList{QStringLiteral("2025-03-10"), QStringLiteral("2025-03-11"), QStringLiteral("2025-03-12")}));
         },
         nullptr},
        {"set the assembly date of a pending order", "pending", "manager",
         [](OrderDetailController &c) { return c.setPlannedAssemblyDate(QDate(2025, 3, 10)); }, nullptr, nullptr},
        {"clear the assembly date", "plannedSpread", "approver", [](OrderDetailController &c) { return c.clearPlannedAssemblyDate(); },
         [](const Order &o, const WorkflowOrderStore &) {
             EXPECT_FALSE(o.plannedAssemblyDate().has_value());
             EXPECT_TRUE(o.plannedAssemblyDateKeys().isEmpty());
             EXPECT_FALSE(o.plannedAssemblyDateAssignedByUserId().has_value());
         },
         [](const Order &o) {
             return withFields(o, [](Order::Fields &f) {
                 f.plannedAssemblyDate.reset();
                 f.plannedAssemblyDateKeys.clear();
             });
         }},
        {"clear a date that is not set", "approved", "manager", [](OrderDetailController &c) { return c.clearPlannedAssemblyDate(); },
         nullptr, nullptr},
    };
    return rows;
}

// The rows whose rule another device can take away between the screen and the write.
std::vector<WorkflowRow> rowsChangedMeanwhile()
{
    std::vector<WorkflowRow> rows;
    for (const WorkflowRow &row : workflowRows()) {
        if (row.changedMeanwhile)
            rows.push_back(row);
    }
    return rows;
}

std::string workflowRowTestName(const ::testing::TestParamInfo<WorkflowRow> &info)
{
    std::string name;
    for (const char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

class OrderWorkflowStateMachineTest : public OrderDetailControllerTest, public ::testing::WithParamInterface<WorkflowRow> {};
class OrderWorkflowRecheckTest : public OrderWorkflowStateMachineTest {};

TEST_P(OrderWorkflowStateMachineTest, WritesWhatTheRuleAllowsAndPublishesOnlyWhatWasStored)
{
    const WorkflowRow &row = GetParam();
    const Order onScreen = workflowOrder(row.state);
    store.put(onScreen);
    user = workflowUser(row.role);
    auto controller = makeController(onScreen);

    const std::optional<Order> written = test::run(row.run(*controller));

    if (!row.check) {
        EXPECT_FALSE(written.has_value());
        EXPECT_EQ(store.changes, 0);
        EXPECT_TRUE(store.records.empty());
        EXPECT_EQ(store.at(onScreen.id()), onScreen);
        EXPECT_EQ(controller->order(), onScreen);
        EXPECT_TRUE(heard.empty());
        return;
    }
    ASSERT_TRUE(written.has_value());
    row.check(*written, store);
    EXPECT_EQ(store.at(onScreen.id()), *written);
    EXPECT_EQ(controller->order(), *written);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], *written);
    EXPECT_FALSE(controller->isApproving());
    EXPECT_FALSE(controller->isUpdatingStages());
}

TEST_P(OrderWorkflowRecheckTest, ChecksTheRuleAgainOnTheStoredOrder)
{
    const WorkflowRow &row = GetParam();
    const Order onScreen = workflowOrder(row.state);
    const Order meanwhile = row.changedMeanwhile(onScreen);
    store.put(meanwhile);
    user = workflowUser(row.role);
    auto controller = makeController(onScreen);

    const std::optional<Order> written = test::run(row.run(*controller));

    EXPECT_FALSE(written.has_value());
    EXPECT_EQ(store.changes, 0);
    EXPECT_TRUE(store.records.empty());
    EXPECT_EQ(store.numbersTaken, 0);
    EXPECT_EQ(store.at(onScreen.id()), meanwhile);
    EXPECT_EQ(controller->order(), onScreen);
    EXPECT_TRUE(heard.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, OrderWorkflowStateMachineTest, ::testing::ValuesIn(workflowRows()), workflowRowTestName);
INSTANTIATE_TEST_SUITE_P(Rows, OrderWorkflowRecheckTest, ::testing::ValuesIn(rowsChangedMeanwhile()), workflowRowTestName);

TEST_F(OrderDetailControllerTest, ASecondApprovalTapWhileOneRunsWritesNothing)
{
    const Order pending = workflowOrder("pending");
    store.put(pending);
    QPromise<void> release;
    store.gate = release.future();
    auto controller = makeController(pending);

    auto first = controller->approveOrder(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->isApproving());
    const std::optional<Order> second = test::run(controller->approveOrder(std::nullopt));
    EXPECT_FALSE(second.has_value());
    EXPECT_TRUE(controller->isApproving());

    release.start();
    release.finish();
    const std::optional<Order> approved = test::run(std::move(first));
    ASSERT_TRUE(approved.has_value());
    EXPECT_FALSE(controller->isApproving());
    EXPECT_EQ(store.records.size(), 1u);
    EXPECT_EQ(store.numbersTaken, 1);
}

TEST_F(OrderDetailControllerTest, ASecondStageTapWhileOneRunsWritesNothing)
{
    const Order approved = workflowOrder("approved");
    store.put(approved);
    QPromise<void> release;
    store.gate = release.future();
    auto controller = makeController(approved);

    auto first = controller->completeProductionStage(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->isUpdatingStages());
    EXPECT_FALSE(test::run(controller->completeProductionStage(std::nullopt)).has_value());
    EXPECT_FALSE(test::run(controller->revertLastProductionStage()).has_value());

    release.start();
    release.finish();
    const std::optional<Order> advanced = test::run(std::move(first));
    ASSERT_TRUE(advanced.has_value());
    EXPECT_EQ(advanced->completedProductionStages().size(), 1u);
    EXPECT_FALSE(controller->isUpdatingStages());
    EXPECT_EQ(store.changes, 1);
}

TEST_F(OrderDetailControllerTest, TwoDevicesCompletingOneStageStoreOneEntry)
{
    const Order approved = workflowOrder("approved");
    store.put(approved);
    auto firstDevice = makeController(approved);
    auto secondDevice = makeController(approved);

    const std::optional<Order> first = test::run(firstDevice->completeProductionStage(std::nullopt));
    const std::optional<Order> second = test::run(secondDevice->completeProductionStage(std::nullopt));

    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(second.has_value());
    ASSERT_EQ(store.at(approved.id()).completedProductionStages().size(), 1u);
    EXPECT_EQ(store.at(approved.id()).completedProductionStages()[0].stageLabel(), QStringLiteral("Cutting"));
    EXPECT_FALSE(secondDevice->isUpdatingStages());
}

TEST_F(OrderDetailControllerTest, TwoDevicesApprovingOneOrderWriteOneRecordAndOneNumber)
{
    const Order pending = workflowOrder("pending");
    store.put(pending);
    auto firstDevice = makeController(pending);
    auto secondDevice = makeController(pending);

    EXPECT_TRUE(test::run(firstDevice->approveOrder(std::nullopt)).has_value());
    EXPECT_FALSE(test::run(secondDevice->approveOrder(std::nullopt)).has_value());
    EXPECT_EQ(store.records.size(), 1u);
    EXPECT_EQ(store.numbersTaken, 1);
    EXPECT_FALSE(secondDevice->isApproving());
}

TEST_F(OrderDetailControllerTest, AFailedWriteKeepsTheOrderClearsTheFlagAndReachesTheCaller)
{
    const Order pending = workflowOrder("pending");
    store.put(pending);
    store.failWrites = true;
    auto controller = makeController(pending);

    EXPECT_THROW(test::run(controller->approveOrder(std::nullopt)), CloudException);
    EXPECT_FALSE(controller->isApproving());
    EXPECT_EQ(controller->order(), pending);
    EXPECT_TRUE(heard.empty());
    EXPECT_THROW(test::run(controller->rejectOrder(QStringLiteral("Late"))), CloudException);
    EXPECT_EQ(controller->order(), pending);
}

TEST_F(OrderDetailControllerTest, ApprovalTakesTheGivenOfferThenTheLinkedOneThenLooksItUp)
{
    const Order pending = withFields(workflowOrder("pending"), [](Order::Fields &f) {
        f.sourceOfferId = QStringLiteral("gone-offer");
        f.activeSourceOfferId = QStringLiteral(" 18F2A3C4B10 ");
    });
    store.put(pending);
    auto controller = makeController(pending);
    test::run(controller->loadLinkedOffer());
    ASSERT_TRUE(controller->hasLinkedOffer());
    EXPECT_EQ(controller->linkedOffer()->id(), QStringLiteral("18F2A3C4B10"));

    // Without any offer that governs the order nothing is written.
    const Order orphan = withFields(workflowOrder("pending"), [](Order::Fields &f) {
        f.id = QStringLiteral("order-orphan");
        f.sourceOfferId = QStringLiteral("gone-offer");
    });
    store.put(orphan);
    auto orphanController = makeController(orphan);
    EXPECT_FALSE(test::run(orphanController->approveOrder(std::nullopt)).has_value());
    EXPECT_TRUE(store.records.empty());
    EXPECT_FALSE(orphanController->isApproving());
    // A given offer serves where the lookup finds none.
    EXPECT_TRUE(test::run(orphanController->approveOrder(test::sampleOffer())).has_value());
    EXPECT_EQ(store.records.size(), 1u);
}

TEST_F(OrderDetailControllerTest, TextsOverTheLimitAreRefusedAndTextsAtTheLimitStored)
{
    const Order pending = workflowOrder("pending");
    store.put(pending);
    auto controller = makeController(pending);
    EXPECT_FALSE(test::run(controller->rejectOrder(QString(10000, QLatin1Char('x')))).has_value());
    EXPECT_EQ(store.changes, 0);
    const std::optional<Order> rejected = test::run(controller->rejectOrder(QStringLiteral(" ") + QString(9999, QLatin1Char('x'))));
    ASSERT_TRUE(rejected.has_value());
    EXPECT_EQ(rejected->cancellationReason()->size(), 9999);
}

TEST_F(OrderDetailControllerTest, DeletingIsForManagersOnly)
{
    const Order approved = workflowOrder("approved");
    store.put(approved);
    user = workflowUser("approver");
    auto controller = makeController(approved);
    EXPECT_FALSE(test::run(controller->deleteOrder()));
    EXPECT_TRUE(store.deleted.empty());
    user = workflowUser("manager");
    EXPECT_TRUE(test::run(controller->deleteOrder()));
    EXPECT_EQ(store.deleted, std::vector<QString>{approved.id()});
}

TEST_F(OrderDetailControllerTest, NobodySignedInChangesNothing)
{
    const Order pending = workflowOrder("pending");
    store.put(pending);
    user.reset();
    auto controller = makeController(pending);
    EXPECT_FALSE(test::run(controller->approveOrder(test::sampleOffer())).has_value());
    EXPECT_FALSE(test::run(controller->cancelOrder()).has_value());
    EXPECT_FALSE(test::run(controller->deleteOrder()));
    EXPECT_EQ(store.changes, 0);
}

} // namespace
