/*
 * Drives the revision detail page state through loading, its actions and its closing, with a fake
 * handler and an in-memory store in place of the real services. A test puts an order in the store,
 * signs a user in and calls open(), which wires the callbacks and lets the page load. It then runs
 * an action, settles the event loop and compares the recorded events, results and handler calls.
 * Gates in the handler hold a step halfway, so that the busy, loading and closed states can be
 * observed.
 */
#include "features/order_revisions/pages/revision_detail/order_revision_detail_page_state.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/order_revisions/pages/revision_detail/order_revision_detail_handler.h"
#include "support/order_revision_detail_fakes.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quorvalin {
namespace {

using test::FakeRevisionDetailHandler;
using test::FakeRevisionWorkflowStore;

AppUser detailUser(const AppUserChanges &rights) { return test::revisionDetailUser(rights); }
Order detailOrder(int activeRevision = 0) { return test::revisionDetailOrder(activeRevision); }
// The defaults give revision number 1 with offer R-1, the offer that SetUp stores. Pass
// std::nullopt for a revision that has no offer yet.
OrderRevision detailRevision(OrderRevisionStatus status, std::optional<QString> offerId = QStringLiteral("R-1"), int number = 1)
{
    return test::revisionDetailRevision(status, std::move(offerId), number);
}
Offer detailOffer(const QString &id) { return test::revisionDetailOffer(id); }

class OrderRevisionDetailPageStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler keeps a plain pointer to the fixture's store, so the store is declared
        // before the handler and is destroyed after it.
        handler->store = &store;
        OrderRevisionDetailHandler::setInstance(handler);
        store.put(detailOffer(QStringLiteral("R-1")));
    }
    void TearDown() override
    {
        // Gates are opened before settling so that a step still held by a test that ended early
        // can finish while the handler and store exist. Only then are the global handler and user
        // cleared for the next test.
        handler->approvalGate.open();
        handler->baselineGate.open();
        settle();
        OrderRevisionDetailHandler::setInstance(nullptr);
        AuthController::instance().bindableCurrentUser().setValue(nullptr);
    }
    void signIn(const std::optional<AppUser> &user)
    {
        // The user is kept in two places, the handler and the global auth controller, and both
        // must agree. Passing std::nullopt signs out in both.
        handler->user = user;
        AuthController::instance().bindableCurrentUser().setValue(user ? std::make_shared<const AppUser>(*user) : nullptr);
    }
    static void settle()
    {
        // One pass may resume a coroutine that queues further events, so several passes are made.
        // The number is fixed and nothing is waited for: a step held by a closed gate simply stays
        // held.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Opens the page on the order and revision as stored; events and results are recorded.
    std::unique_ptr<OrderRevisionDetailPageState> open(const OrderRevision &revision, bool withCreateOffer = false)
    {
        // Storing the revision here replaces what an earlier round left under the same id, so a
        // loop over cases starts each page from the given status.
        store.put(revision);
        auto state = std::make_unique<OrderRevisionDetailPageState>();
        OrderRevisionDetailPageCallbacks callbacks;
        callbacks.onOrderUpdated = [this](const Order &order) { events.append(QStringLiteral("updated:") + order.id()); };
        if (withCreateOffer) {
            callbacks.onCreateRevisionOffer = [this](QQuickItem *, OrderRevision given) -> QCoro::Task<void> {
                events.append(QStringLiteral("create:") + given.id());
                // The new offer id and status go to the store only and are not returned, so the
                // page can show them only by reading the revision back.
                store.put(given.copyWith({.revisionOfferId = QStringLiteral("R-1"), .status = OrderRevisionStatus::pendingCustomerApproval}));
                co_return;
            };
        }
        // The order is dereferenced without a check, so a test must put order o-1 in the store
        // before it calls open().
        state->setOrderVariant(QVariant::fromValue(*store.orderOf(QStringLiteral("o-1"))));
        state->setRevisionVariant(QVariant::fromValue(revision));
        state->setCallbacksVariant(QVariant::fromValue(callbacks));
        // Connected before componentComplete() so that no early finish is missed. The lambda
        // writes to the fixture, so the state must not outlive it.
        QObject::connect(state.get(), &OrderRevisionDetailPageState::finished, [this](const QVariant &result) {
            events.append(QStringLiteral("finished"));
            results.push_back(result);
        });
        // Completion comes last, once order, revision and callbacks are set, because loading
        // starts from them. After settling, the page is fully loaded unless a test armed a gate
        // beforehand.
        state->componentComplete();
        settle();
        return state;
    }

    FakeRevisionWorkflowStore store;
    std::shared_ptr<FakeRevisionDetailHandler> handler = std::make_shared<FakeRevisionDetailHandler>();
    QStringList events;
    std::vector<QVariant> results;
};

TEST_F(OrderRevisionDetailPageStateTest, LoadingReadsTheRevisionOfferThenTheBaselineAndWritesNothing)
{
    struct Case {
        const char *name;
        std::optional<QString> offerId;
        QStringList calls;
        bool hasRevisionOffer;
    };
    // A dash is how the fake records a missing offer id. The baseline is asked for in both cases,
    // and both get T-1, but only the first has a revision offer to show.
    const Case cases[] = {
        {"with a revision offer", QStringLiteral("R-1"), {QStringLiteral("offer:R-1"), QStringLiteral("baseline:R-1")}, true},
        {"before its offer", std::nullopt, {QStringLiteral("offer:-"), QStringLiteral("baseline:-")}, false},
    };
    store.put(detailOrder());
    signIn(detailUser({.isManager = true}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        handler->calls.clear();
        // The gate has to be armed before open(), which settles by itself and would otherwise
        // finish the loading before it can be observed.
        handler->baselineGate.arm();
        auto state = open(detailRevision(OrderRevisionStatus::pendingOffer, c.offerId));
        EXPECT_TRUE(state->loading()) << "the placeholder went before the baseline was in";
        handler->baselineGate.open();
        settle();
        EXPECT_FALSE(state->loading());
        EXPECT_EQ(handler->calls, c.calls);
        EXPECT_EQ(state->revisionOffer().has_value(), c.hasRevisionOffer);
        ASSERT_TRUE(state->baselineOffer());
        EXPECT_EQ(state->baselineOffer()->id(), QStringLiteral("T-1"));
        EXPECT_EQ(store.runs, 0) << "opening the page wrote";
        EXPECT_TRUE(store.offerGrants.isEmpty());
    }
}

TEST_F(OrderRevisionDetailPageStateTest, ApprovalClosesWithTheUpdatedOrderOrStaysWithTheAlert)
{
    struct Case {
        const char *name;
        AppUserChanges rights;
        QStringList events;
        int alerts;
    };
    const Case cases[] = {
        {"approved", {.approveOrders = true}, {QStringLiteral("updated:o-1"), QStringLiteral("finished")}, 0},
        // The page was opened by someone else's screen: the controller's rules refuse.
        {"refused", {}, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An approval moves the order to active revision 1, so each case puts back a fresh order
        // with active revision 0.
        store.put(detailOrder());
        store.put(detailRevision(OrderRevisionStatus::pendingCustomerApproval));
        events.clear();
        results.clear();
        handler->approveFailedShown = 0;
        signIn(detailUser(c.rights));
        auto state = open(detailRevision(OrderRevisionStatus::pendingCustomerApproval));
        state->runAction(QStringLiteral("approve"));
        settle();
        EXPECT_EQ(events, c.events) << "the order must reach onOrderUpdated before the page closes";
        EXPECT_EQ(handler->approveFailedShown, c.alerts);
        EXPECT_FALSE(state->busy());
        // With the right to approve, the page reports the order, finishes and is no longer shown.
        // Without it there are no events, one alert appears and the page stays open.
        EXPECT_EQ(state->isShown(), c.events.isEmpty());
        if (!c.events.isEmpty()) {
            ASSERT_EQ(results.size(), 1u);
            ASSERT_EQ(results[0].metaType(), QMetaType::fromType<Order>());
            // The cast does no checking of its own and relies on the metatype assertion above. The
            // order carried by the result already has active revision 1, so the caller need not
            // read it again.
            const Order closedWith = *static_cast<const Order *>(results[0].constData());
            EXPECT_EQ(closedWith.activeRevisionNumber(), 1);
        }
    }
}

TEST_F(OrderRevisionDetailPageStateTest, ASecondActionWhileBusyDoesNothing)
{
    store.put(detailOrder());
    signIn(detailUser({.isManager = true}));
    auto state = open(detailRevision(OrderRevisionStatus::pendingCustomerApproval));
    // Armed after open() so that only the approval is held. The calls are cleared too, since
    // loading has already recorded its own.
    handler->approvalGate.arm();
    handler->calls.clear();
    state->runAction(QStringLiteral("approve"));
    // No settling is needed here: the action sets busy before it first waits, which is what shuts
    // out a second tap in the same pass.
    EXPECT_TRUE(state->busy());
    for (const char *action : {"approve", "reject", "cancel", "editPricing"})
        state->runAction(QString::fromLatin1(action));
    settle();
    // Four more actions were tried, approve among them, yet only the first call is recorded. Once
    // the gate opens there is one write and one result.
    EXPECT_EQ(handler->calls, QStringList{QStringLiteral("approve")});
    handler->approvalGate.open();
    settle();
    EXPECT_EQ(store.runs, 1);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(OrderRevisionDetailPageStateTest, CancelOfAPendingRevisionClosesWithTheCancelledRevision)
{
    struct Case {
        const char *name;
        bool confirmed;
        bool closes;
    };
    const Case cases[] = {{"confirmed", true, true}, {"not confirmed", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.put(detailOrder());
        store.revisions.clear();
        events.clear();
        results.clear();
        handler->cancelConfirmed = c.confirmed;
        signIn(detailUser({.isManager = true}));
        auto state = open(detailRevision(OrderRevisionStatus::pendingCustomerApproval));
        // The run count is not reset between cases and the confirmed round has already raised it,
        // so the unconfirmed round compares with a value taken just before its action.
        const int runsBefore = store.runs;
        state->runAction(QStringLiteral("cancel"));
        settle();
        EXPECT_EQ(state->isShown(), !c.closes);
        EXPECT_FALSE(events.contains(QStringLiteral("updated:o-1"))) << "a pending cancel changed the caller's order";
        // An assertion rather than an expectation, because the lines below index the first result.
        // A confirmed cancel closes with a revision, whereas an approval closes with an order.
        ASSERT_EQ(results.size(), c.closes ? 1u : 0u);
        if (c.closes) {
            ASSERT_TRUE(results[0].canConvert<OrderRevision>());
            EXPECT_EQ(results[0].value<OrderRevision>().status(), OrderRevisionStatus::cancelled);
            EXPECT_EQ(store.revisions.value(QStringLiteral("r-1")).status(), OrderRevisionStatus::cancelled);
        } else {
            EXPECT_EQ(store.runs, runsBefore) << "an unconfirmed cancel wrote";
        }
    }
}

TEST_F(OrderRevisionDetailPageStateTest, EditedPricingReloadsTheOrderOnlyForAnApprovedRevision)
{
    struct Case {
        const char *name;
        OrderRevisionStatus status;
        int activeRevision;
        QStringList events;
    };
    const Case cases[] = {
        {"approved and active", OrderRevisionStatus::approved, 1, {QStringLiteral("updated:o-1")}},
        {"awaiting the customer", OrderRevisionStatus::pendingCustomerApproval, 0, {}},
    };
    // The saved offer keeps the id R-1 and differs only in its number, so finding "R-1 saved" on
    // the page proves that it took over the offer returned by the pricing step.
    Offer::Fields savedFields = detailOffer(QStringLiteral("R-1")).fields();
    savedFields.offerNumber = QStringLiteral("R-1 saved");
    handler->savedPricing = Offer(savedFields);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.put(detailOrder(c.activeRevision));
        events.clear();
        handler->calls.clear();
        signIn(detailUser({.isManager = true}));
        auto state = open(detailRevision(c.status));
        EXPECT_TRUE(state->primaryActions().contains(QStringLiteral("editPricing")));
        // Cleared a second time because open() records its loading calls. An "order:o-1" entry
        // found later can then only come from the edit.
        handler->calls.clear();
        state->runAction(QStringLiteral("editPricing"));
        settle();
        EXPECT_EQ(events, c.events);
        // For the approved revision the order is read again and handed to the caller, giving one
        // "updated:o-1". For the pending one the order is neither read nor reported.
        EXPECT_EQ(handler->calls.contains(QStringLiteral("order:o-1")), !c.events.isEmpty());
        ASSERT_TRUE(state->revisionOffer());
        EXPECT_EQ(state->revisionOffer()->offerNumber(), QStringLiteral("R-1 saved"));
        EXPECT_FALSE(state->busy());
        EXPECT_FALSE(state->pricing());
        EXPECT_TRUE(state->isShown());
    }
}

TEST_F(OrderRevisionDetailPageStateTest, AClosedPageDropsWhatItsStepsBringBack)
{
    store.put(detailOrder());
    signIn(detailUser({.isManager = true}));

    handler->baselineGate.arm();
    auto loading = open(detailRevision(OrderRevisionStatus::pendingCustomerApproval));
    // The page is marked gone while its baseline is still held. When the gate opens the answer is
    // dropped, so loading stays true and no baseline offer is set.
    loading->markGone();
    handler->baselineGate.open();
    settle();
    EXPECT_TRUE(loading->loading());
    EXPECT_FALSE(loading->baselineOffer());

    auto approving = open(detailRevision(OrderRevisionStatus::pendingCustomerApproval));
    // The baseline gate is open again by now, so this second page loaded completely and only its
    // approval is held.
    handler->approvalGate.arm();
    approving->runAction(QStringLiteral("approve"));
    approving->markGone();
    handler->approvalGate.open();
    settle();
    // Closing the page does not cancel the write under way: the store still runs once and the
    // caller still gets its order. Only the page's own follow-up is skipped, so there is no
    // finish, no alert and no reset of busy.
    EXPECT_EQ(store.runs, 1) << "the approval itself still ends";
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(events, QStringList{QStringLiteral("updated:o-1")}) << "the controller still tells the caller";
    EXPECT_TRUE(approving->busy()) << "a closed page's state was touched";
    EXPECT_EQ(handler->approveFailedShown, 0);
}

TEST_F(OrderRevisionDetailPageStateTest, RejectionKeepsThePageOnTheRejectedRevision)
{
    struct Case {
        const char *name;
        std::optional<QString> reason;
        OrderRevisionStatus shown;
        QStringList actions;
    };
    // A missing reason stands for a dismissed sheet and leaves status and actions as they were.
    // With a reason the page stays open on the rejected revision, where close is the only primary
    // action left.
    const Case cases[] = {
        {"with a reason", QStringLiteral("Too late"), OrderRevisionStatus::rejected, {QStringLiteral("close")}},
        {"sheet dismissed", std::nullopt, OrderRevisionStatus::pendingCustomerApproval,
         {QStringLiteral("approve"), QStringLiteral("editPricing")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.put(detailOrder());
        handler->rejectReason = c.reason;
        signIn(detailUser({.isManager = true}));
        auto state = open(detailRevision(OrderRevisionStatus::pendingCustomerApproval));
        state->runAction(QStringLiteral("reject"));
        settle();
        EXPECT_TRUE(state->isShown());
        EXPECT_EQ(state->shownRevision().status(), c.shown);
        EXPECT_EQ(state->primaryActions(), c.actions);
        EXPECT_FALSE(state->busy());
    }
}

TEST_F(OrderRevisionDetailPageStateTest, CreatingTheOfferShowsTheRevisionReadBack)
{
    store.put(detailOrder());
    signIn(detailUser({.isManager = true}));
    // Opened without the create callback, the page ignores createOffer and no event is recorded.
    // The second page below differs only in having that callback.
    auto withoutAction = open(detailRevision(OrderRevisionStatus::pendingOffer, std::nullopt));
    withoutAction->runAction(QStringLiteral("createOffer"));
    settle();
    EXPECT_TRUE(events.isEmpty());

    auto state = open(detailRevision(OrderRevisionStatus::pendingOffer, std::nullopt), true);
    handler->calls.clear();
    state->runAction(QStringLiteral("createOffer"));
    settle();
    EXPECT_EQ(events, QStringList{QStringLiteral("create:r-1")});
    // The order of the reads matters: the revision comes first because it carries the new offer
    // id, R-1, which the offer and baseline reads then use. Before the callback ran, that id was
    // missing.
    EXPECT_EQ(handler->calls, (QStringList{QStringLiteral("revision:r-1"), QStringLiteral("offer:R-1"), QStringLiteral("baseline:R-1")}));
    EXPECT_EQ(state->shownRevision().status(), OrderRevisionStatus::pendingCustomerApproval);
    ASSERT_TRUE(state->revisionOffer());
    EXPECT_FALSE(state->busy());
    EXPECT_FALSE(state->loading());
}

TEST_F(OrderRevisionDetailPageStateTest, ActionsAndLinksFollowTheSignedInUser)
{
    store.put(detailOrder());
    signIn(detailUser({.isManager = true}));
    auto state = open(detailRevision(OrderRevisionStatus::pendingCustomerApproval, QStringLiteral("R-1"), 2));
    EXPECT_EQ(state->primaryActions(), (QStringList{QStringLiteral("approve"), QStringLiteral("editPricing")}));
    EXPECT_EQ(state->sheetActions(), (QStringList{QStringLiteral("reject"), QStringLiteral("cancel")}));
    const QVariantList links = state->offerLinks();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].toMap().value(QStringLiteral("labelKey")).toString(), QStringLiteral("order_revision_view_baseline_offer"));
    EXPECT_EQ(links[1].toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("revision"));
    int changes = 0;
    // Connected after loading, so the counter sees only what the sign-out causes. There is no
    // settling after it either, so the signal has to arrive while the user is being changed.
    QObject::connect(state.get(), &OrderRevisionDetailPageState::displayChanged, [&changes] { ++changes; });
    signIn(std::nullopt);
    EXPECT_GT(changes, 0);
    // Without a user the page offers nothing at all, though the revision is still pending and its
    // offers are still loaded.
    EXPECT_TRUE(state->primaryActions().isEmpty());
    EXPECT_TRUE(state->sheetActions().isEmpty());
    EXPECT_TRUE(state->offerLinks().isEmpty());
}

TEST_F(OrderRevisionDetailPageStateTest, OpeningAnOfferReloadsTheRevisionOfferAndTheOrderOfAnApprovedRevision)
{
    store.put(detailOrder(1));
    signIn(detailUser({.isManager = true}));
    auto state = open(detailRevision(OrderRevisionStatus::approved));
    handler->calls.clear();
    state->openOffer(QStringLiteral("baseline"));
    settle();
    // The baseline T-1 is opened, yet it is the revision offer R-1 that is read again once the
    // viewer returns. The order follows because the revision is approved, and the caller receives
    // it while the page stays open.
    EXPECT_EQ(handler->calls, (QStringList{QStringLiteral("open:T-1"), QStringLiteral("offer:R-1"), QStringLiteral("order:o-1")}));
    EXPECT_EQ(events, QStringList{QStringLiteral("updated:o-1")});
    EXPECT_TRUE(state->isShown());
}

} // namespace
} // namespace quorvalin
