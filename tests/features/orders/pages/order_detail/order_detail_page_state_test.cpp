/*
 * Checks the order detail page state against a recording fake instead of real services. Each test
 * drives the state through its public actions, then compares the strings the fake collected, so
 * both the set of service calls and their order are under test. The fixture puts the fake in the
 * global service slot before it builds the state and gives the state an order shared with another
 * user. Coroutines started by an action are advanced with settle(), while flows that return a task
 * are driven to their end with test::run(). A gate can hold the delete confirmation open so that a
 * test can act in between.
 */
#include "features/orders/pages/order_detail/order_detail_page_state.h"

#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"
#include "features/orders/pages/order_detail/order_detail_page_services.h"
#include "support/coroutines.h"
#include "support/record_access_fakes.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

// Records every step the page asks for; the delete confirmation waits at a gate when one is set.
class RecordingDetailServices : public OrderDetailPageServices {
public:
    std::optional<AppUser> user;
    // Entries for loading calls start with "read:", and the opening test relies on that prefix to
    // tell reads from writes. A new override that changes data must not use it.
    QStringList calls;
    // Null means the confirmation answers at once. A closed gate keeps confirmDelete suspended
    // until the test opens it.
    std::shared_ptr<test::RecordAccessGate> deleteGate;
    bool confirmAnswer = true;
    bool deleteAnswer = true;

    std::optional<AppUser> currentUser() override { return user; }
    void refreshCurrentUserProfile() override { calls.append(QStringLiteral("read:profile")); }
    // Yields the signed-in user alone, or an empty list when nobody is signed in, so the page
    // still gets a finished load.
    QCoro::Task<std::vector<AppUser>> loadUsers() override
    {
        calls.append(QStringLiteral("read:users"));
        std::vector<AppUser> users;
        if (user)
            users.push_back(*user);
        co_return users;
    }
    QCoro::Task<std::optional<FinancialRecord>> getFinancialRecord(QString, int) override
    {
        calls.append(QStringLiteral("read:financialRecord"));
        co_return std::nullopt;
    }
    QCoro::Task<std::vector<OrderRevision>> getRevisions(QString) override
    {
        calls.append(QStringLiteral("read:revisions"));
        co_return std::vector<OrderRevision>{};
    }
    QCoro::Task<std::optional<Order>> getOrder(QString) override
    {
        calls.append(QStringLiteral("read:order"));
        co_return std::nullopt;
    }
    QCoro::Task<void> loadLinkedOffer(OrderDetailController *) override
    {
        calls.append(QStringLiteral("read:linkedOffer"));
        co_return;
    }
    QCoro::Task<void> cancel(QQuickItem *, OrderDetailController *) override
    {
        calls.append(QStringLiteral("cancel"));
        co_return;
    }
    QCoro::Task<bool> confirmDelete(QQuickItem *) override
    {
        // Logged before the wait, so the call is visible in the list while the answer is still
        // pending.
        calls.append(QStringLiteral("confirmDelete"));
        if (deleteGate) {
            auto passing = deleteGate->pass();
            co_await passing;
        }
        co_return confirmAnswer;
    }
    QCoro::Task<bool> deleteOrder(OrderDetailController *) override
    {
        calls.append(QStringLiteral("deleteOrder"));
        co_return deleteAnswer;
    }
    void removeFromOrdersList(QString orderId) override { calls.append(QStringLiteral("removeFromList:") + orderId); }
    QCoro::Task<void> showRecordAccess(QQuickItem *, RecordAccessSheetConfig config) override
    {
        calls.append(QStringLiteral("recordAccess"));
        // Plays a user who saves the sheet at once: onSaved() hands back a callback, which is then
        // called with "guest" as the whole new grant list. No write is logged here, so one that
        // appears in the calls must come from the page state.
        config.onSaved()({QStringLiteral("guest")});
        co_return;
    }
    void successHaptic() override { calls.append(QStringLiteral("haptic")); }
    void showSnackBar(QQuickItem *, QString text, AppSnackBarType) override { calls.append(QStringLiteral("snack:") + text); }
};

// Created by "boss", the same id the fixture signs in with, and already visible to "sales". The id
// "order-7" comes back in the expected "removeFromList:order-7" entry, so the two must change
// together.
Order sharedOrder()
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-7");
    fields.sourceOfferId = QStringLiteral("offer-7");
    fields.sourceOfferNumber = QStringLiteral("24A1");
    fields.createdByUserId = QStringLiteral("boss");
    fields.status = OrderStatus::approved;
    fields.workOrderNumber = 3007;
    fields.visibleToUserIds = {QStringLiteral("sales")};
    return Order(fields);
}

// Runs several event loop passes, because handling one event can queue another, as when a resumed
// coroutine starts its next step. A flow with a longer chain of queued steps may need more than
// five.
void settle()
{
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

class OrderDetailPageStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake = std::make_shared<RecordingDetailServices>();
        fake->user = AppUser(QStringLiteral("boss"), QStringLiteral("Hakan Akyol"), QStringLiteral("boss@example.com")).copyWith({.isManager = true});
        // Set before the state exists, so the state meets the fake whenever it first asks for its
        // services.
        OrderDetailPageServices::setCurrent(fake);
        state = std::make_unique<OrderDetailPageState>();
        state->setOrderValue(QVariant::fromValue(sharedOrder()));
    }
    void TearDown() override
    {
        // The state goes first, while its services are still in place. Both global slots are then
        // emptied, or the screens installed by one test would show up in the next.
        state.reset();
        OrderDetailPageServices::setCurrent(nullptr);
        OrderDetailOptionalServices::install(nullptr);
    }

    std::shared_ptr<RecordingDetailServices> fake;
    std::unique_ptr<OrderDetailPageState> state;
};

} // namespace

// A manager opening a shared order is the case where the page has the most rights to change
// something, so it is the one used to show that opening writes nothing and emits no update.
TEST_F(OrderDetailPageStateTest, openingThePageOnlyReadsEvenForAManagerOfASharedOrder)
{
    QSignalSpy updates(state.get(), &OrderDetailPageState::orderUpdated);
    state->start();
    settle();
    EXPECT_EQ(updates.count(), 0);
    // Without this check the loop below would pass on an empty list, proving nothing about a page
    // that never loaded.
    ASSERT_FALSE(fake->calls.isEmpty());
    for (const QString &call : fake->calls)
        EXPECT_TRUE(call.startsWith(QStringLiteral("read:"))) << call.toStdString();
    EXPECT_TRUE(fake->calls.contains(QStringLiteral("read:revisions")));
    EXPECT_TRUE(state->areUsersLoaded());
}

TEST_F(OrderDetailPageStateTest, whileADeletionAsksEveryOtherTapIsIgnored)
{
    state->start();
    settle();
    fake->calls.clear();
    fake->deleteGate = std::make_shared<test::RecordAccessGate>();
    fake->deleteGate->close();
    // Declining keeps the order in place, so after the gate opens the page should be idle again
    // and able to take another action.
    fake->confirmAnswer = false;

    state->runAction(QStringLiteral("delete"));
    settle();
    EXPECT_TRUE(state->isDeleting());
    EXPECT_TRUE(state->isBusy());
    // The first deletion is still suspended at the gate here. These four requests must be dropped
    // rather than queued, which is why the list holds a single "confirmDelete" even after
    // settling.
    state->runAction(QStringLiteral("delete"));
    state->runAction(QStringLiteral("cancel"));
    state->openMoreActions();
    state->completeNextStage();
    settle();
    EXPECT_EQ(fake->calls, QStringList{QStringLiteral("confirmDelete")});

    fake->deleteGate->open();
    settle();
    EXPECT_FALSE(state->isDeleting());
    EXPECT_FALSE(state->isBusy());
    // Shows that the busy state was really released: the same action that was ignored above now
    // reaches the services.
    state->runAction(QStringLiteral("cancel"));
    settle();
    EXPECT_EQ(fake->calls.last(), QStringLiteral("cancel"));
}

TEST_F(OrderDetailPageStateTest, aConfirmedDeletionLeavesTheListAndClosesThePage)
{
    state->start();
    settle();
    fake->calls.clear();
    QSignalSpy closing(state.get(), &OrderDetailPageState::closeRequested);
    // No gate is set, so the flow runs straight through. The list is compared whole, which fixes
    // the order: the order leaves the list after deleteOrder has answered true.
    test::run(state->deleteFlow());
    EXPECT_EQ(fake->calls, (QStringList{QStringLiteral("confirmDelete"), QStringLiteral("deleteOrder"), QStringLiteral("haptic"),
                                        QStringLiteral("removeFromList:order-7")}));
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(state->isDeleting());

    // With a failed delete the flow must stop after deleteOrder, with no haptic and no list
    // removal. The spy is not reset, so a count still at 1 means no second close request.
    fake->calls.clear();
    fake->deleteAnswer = false;
    test::run(state->deleteFlow());
    EXPECT_EQ(fake->calls, (QStringList{QStringLiteral("confirmDelete"), QStringLiteral("deleteOrder")}));
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(OrderDetailPageStateTest, savedGrantsReplaceTheOrderAndReachTheCallerWithoutAWrite)
{
    state->start();
    settle();
    fake->calls.clear();
    // Stays empty unless the callback runs, which separates "never told" from "told with the wrong
    // grants".
    std::optional<Order> heard;
    state->setOnOrderUpdated([&heard](const Order &order) { heard = order; });
    test::run(state->openRecordAccessFlow());
    EXPECT_EQ(fake->calls, QStringList{QStringLiteral("recordAccess")});
    ASSERT_TRUE(heard.has_value());
    // "guest" replaces "sales" instead of joining it, both in the order passed to the caller and
    // in the one the state holds.
    EXPECT_EQ(heard->visibleToUserIds(), QStringList{QStringLiteral("guest")});
    EXPECT_EQ(state->order().visibleToUserIds(), QStringList{QStringLiteral("guest")});
}

TEST_F(OrderDetailPageStateTest, documentAndRevisionActionsAppearOnlyWithTheirScreens)
{
    state->start();
    settle();
    EXPECT_FALSE(state->shortcuts().contains(QStringLiteral("workOrder")));
    EXPECT_FALSE(state->capabilities().value(QStringLiteral("canOpenWorkOrderPdf")).toBool());

    // The callbacks need not do anything useful, as this test reads the shortcuts and capabilities
    // without opening a screen.
    auto screens = std::make_shared<OrderDetailOptionalServices>();
    screens->loadWorkshopSheet = [](Order) -> QCoro::Task<QVariant> { co_return QVariant(QStringLiteral("sheet")); };
    screens->openWorkOrderPage = [](QQuickItem *, Order, QVariant) -> QCoro::Task<void> { co_return; };
    screens->exportWorkshopPdf = [](Order) -> QCoro::Task<QVariant> { co_return QVariant(); };
    screens->openPdfExport = [](QQuickItem *, QVariant) -> QCoro::Task<void> { co_return; };
    OrderDetailOptionalServices::install(screens);
    // Neither start() nor the event loop runs between the install and this check, so the state has
    // to answer from the services installed now, not from what it saw at start.
    EXPECT_TRUE(state->shortcuts().contains(QStringLiteral("workOrder")));
    EXPECT_TRUE(state->capabilities().value(QStringLiteral("canOpenWorkOrderPdf")).toBool());
    // No accounting screen was installed, so its shortcut must stay away while the work order one
    // appears.
    EXPECT_FALSE(state->shortcuts().contains(QStringLiteral("accounting")));
}

} // namespace quorvalin
