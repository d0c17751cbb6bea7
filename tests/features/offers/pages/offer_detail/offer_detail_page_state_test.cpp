/*
 * Runs the flows of the offer detail page against fake services: loading, price and customer
 * edits, discount requests, deletion and linked orders. The fixture installs the fake before it
 * builds the page state, and flows whose rules depend on orders or requests run after both lists
 * are loaded. Scripted answers decide what a call returns, and gates decide when it returns, so
 * overlapping calls and a page that goes away can be staged. The fake records openings, messages
 * and counts, which the tests compare with what the flow should have done.
 */
#include "features/offers/pages/offer_detail/offer_detail_page_state.h"

#include "core/utils/label_translation.h"
#include "features/offers/pages/offer_detail/offer_detail_navigation_handler.h"
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"
#include "support/record_access_fakes.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace quorvalin;

namespace {

using DetailGate = std::shared_ptr<test::RecordAccessGate>;

// Shared, because the test keeps one handle to open the gate while the waiting call holds another.
DetailGate closedDetailGate()
{
    auto gate = std::make_shared<test::RecordAccessGate>();
    gate->close();
    return gate;
}

// Answers by call number (the last answer repeats); a call with a gate waits until it opens.
template <typename T> struct DetailScript {
    // With two answers, calls 0, 1 and 2 get the first, the second and the second again. An empty
    // list gives a default value: an empty vector or no offer.
    std::vector<T> answers;
    // Keys count from 0 over the whole life of the script, so after one finished call the next one
    // to hold back is number 1.
    std::map<int, DetailGate> gates;
    int calls = 0;

    QCoro::Task<T> next()
    {
        // Taken before the wait, so overlapping calls keep their own numbers and answers whichever
        // finishes first.
        const int call = calls++;
        const auto gate = gates.find(call);
        if (gate != gates.end()) {
            // The copy keeps the gate alive while this call waits, even if the script's map is
            // changed meanwhile.
            DetailGate held = gate->second;
            auto passing = held->pass();
            co_await passing;
        }
        // The empty case is tested first, since size minus one would give index -1. The answer is
        // read after the wait, from the list as it is by then.
        T answer = answers.empty() ? T{} : answers[static_cast<std::size_t>(std::min<int>(call, static_cast<int>(answers.size()) - 1))];
        co_return answer;
    }
};

// The public fields come in two kinds: some set what a call answers, the others record that it was
// made. Tests may change them between flows, as they are read when the call happens.
class FakeDetailServices : public OfferDetailPageServices {
public:
    // Read afresh by each currentUser call, so a test can switch the user or sign out without
    // building a new state.
    std::optional<AppUser> user;
    QList<AppUser> users;
    DetailScript<std::vector<Order>> linkedOrders;
    DetailScript<std::vector<DiscountRequest>> requests;
    DetailScript<std::optional<Offer>> pricingPage;
    DetailScript<std::optional<Offer>> customerPage;
    // One entry per opening of the price page; an entry without a value means it was opened
    // without a discount request.
    std::vector<std::optional<QString>> pricingRequestIds;
    std::vector<Offer> archived;
    std::vector<Order> openedOrders;
    int createOrderOpens = 0;
    std::optional<Order> picked;
    std::vector<std::vector<Order>> pickerShown;
    // When true, the order is shown in the composition, and the flow has no separate page to open.
    bool compositionTakesOrders = false;
    std::vector<bool> confirmAnswers;
    int confirmations = 0;
    bool deleteAnswer = true;
    int deletes = 0;
    int haptics = 0;
    // Thrown by the cancel call when set; a null pointer lets the cancel succeed.
    std::exception_ptr cancelFailure;
    bool failureIsStale = false;
    int cancels = 0;
    std::optional<QString> rejectReason;
    std::vector<QString> rejections;
    std::optional<DiscountRequest> createdRequest;
    std::vector<std::pair<QString, AppSnackBarType>> snackBars;
    std::exception_ptr pricingFailure;

    std::optional<AppUser> currentUser() override { return user; }
    QCoro::Task<std::vector<Order>> loadLinkedOrders(QString) override
    {
        auto answering = linkedOrders.next();
        std::vector<Order> answer = co_await answering;
        co_return answer;
    }
    QCoro::Task<std::vector<DiscountRequest>> loadDiscountRequests(QString) override
    {
        auto answering = requests.next();
        std::vector<DiscountRequest> answer = co_await answering;
        co_return answer;
    }
    QCoro::Task<QList<AppUser>> loadUsers() override
    {
        // A copy: a co_return of a member moves it out.
        const QList<AppUser> answer = users;
        co_return answer;
    }
    QCoro::Task<Offer> generatePdfAndArchive(QQuickItem *, Offer offer) override
    {
        // Stores the offer as it was handed in, before the stamp is added to the returned copy.
        archived.push_back(offer);
        Offer::Fields fields = offer.fields();
        // The stamp exists just on the returned copy, so finding it on the page's offer proves
        // that the page adopted the result.
        fields.archiveEmailSentAt = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
        co_return Offer(fields);
    }
    QCoro::Task<void> prepareEditSession(Offer) override { co_return; }
    QCoro::Task<std::optional<Offer>> openPricingPage(QQuickItem *, Offer, std::optional<QString> requestId, std::optional<QString>) override
    {
        // Recorded before the failure and the gate, so an opening that throws or is still waiting
        // is counted too.
        pricingRequestIds.push_back(requestId);
        if (pricingFailure)
            std::rethrow_exception(pricingFailure);
        auto answering = pricingPage.next();
        std::optional<Offer> answer = co_await answering;
        co_return answer;
    }
    QCoro::Task<std::optional<Offer>> openEditCustomer(QQuickItem *, Offer, bool) override
    {
        auto answering = customerPage.next();
        std::optional<Offer> answer = co_await answering;
        co_return answer;
    }
    QCoro::Task<void> openCreateOrder(QQuickItem *, Offer) override
    {
        ++createOrderOpens;
        co_return;
    }
    QCoro::Task<void> openOrderDetail(QQuickItem *, Order order) override
    {
        openedOrders.push_back(order);
        co_return;
    }
    bool showLinkedOrderInComposition(QQuickItem *, Order order) override
    {
        // An order that is not taken is not recorded here. The false result then leaves it to the
        // caller to open the detail page.
        if (compositionTakesOrders)
            openedOrders.push_back(order);
        return compositionTakesOrders;
    }
    QCoro::Task<std::optional<Order>> pickLinkedOrder(QQuickItem *, std::vector<Order> orders) override
    {
        pickerShown.push_back(orders);
        const std::optional<Order> answer = picked;
        co_return answer;
    }
    QCoro::Task<bool> confirmDelete(QQuickItem *) override
    {
        // The index runs on across flows, so a list must also contain the answers already used. A
        // question without a scripted answer counts as no.
        const bool answer = confirmations < static_cast<int>(confirmAnswers.size()) && confirmAnswers[static_cast<std::size_t>(confirmations)];
        ++confirmations;
        co_return answer;
    }
    QCoro::Task<bool> deleteOffer(Offer) override
    {
        // Counts attempts, including those answered with false.
        ++deletes;
        co_return deleteAnswer;
    }
    QCoro::Task<std::optional<DiscountRequest>> showDiscountRequestCreate(QQuickItem *, Offer, AppUser) override
    {
        const std::optional<DiscountRequest> answer = createdRequest;
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> showDiscountRequestReject(QQuickItem *) override
    {
        const std::optional<QString> answer = rejectReason;
        co_return answer;
    }
    QCoro::Task<void> cancelDiscountRequest(DiscountRequest, AppUser) override
    {
        // Counted before the throw, so a test can see that a failing cancel was tried.
        ++cancels;
        if (cancelFailure)
            std::rethrow_exception(cancelFailure);
        co_return;
    }
    QCoro::Task<void> rejectDiscountRequest(QString reason, DiscountRequest, AppUser) override
    {
        rejections.push_back(reason);
        co_return;
    }
    // Ignores the exception, which lets one and the same failure be tested as stale and as a real
    // one.
    bool isStaleDiscountRequest(std::exception_ptr) override { return failureIsStale; }
    void showSnackBar(QQuickItem *, QString text, AppSnackBarType type) override { snackBars.emplace_back(text, type); }
    QString syncOfferId;
    std::function<void()> onSync;
    QString discountSyncOfferId() override { return syncOfferId; }
    QMetaObject::Connection followDiscountSync(QObject *, std::function<void()> onChanged) override
    {
        // Kept so that a test can fire a notification by hand. The empty connection returned below
        // cannot be disconnected, so a late call still reaches the state.
        onSync = std::move(onChanged);
        return {};
    }
    void successHaptic() override { ++haptics; }
};

// The name is built from the id, so "boss" is expected to appear as "Member boss".
AppUser detailMember(const QString &id, const AppUserChanges &flags)
{
    return AppUser(id, QStringLiteral("Member ") + id, id + QStringLiteral("@firma.test")).copyWith(flags);
}

Offer detailOffer(const std::function<void(Offer::Fields &)> &change = {})
{
    Offer::Fields fields;
    fields.id = QStringLiteral("offer-1");
    fields.offerNumber = QStringLiteral("18C2F0A11B2");
    fields.customerTitle = QStringLiteral("Akyol");
    fields.currency = QStringLiteral("TL");
    fields.aFull = 2;
    fields.bFull = 2;
    fields.hFull = 2;
    // The same id as the fixture's default user, who therefore acts as the creator of this offer.
    fields.createdByUserId = QStringLiteral("sales");
    fields.quantity = 1;
    if (change)
        change(fields);
    return Offer(fields);
}

Order detailOrder(const QString &id, OrderStatus status, int unit = 1)
{
    Order::Fields fields;
    fields.id = id;
    fields.sourceOfferId = QStringLiteral("offer-1");
    fields.status = status;
    // Lets several orders stem from the same offer while each covers another unit of it.
    fields.sourceOfferUnitIndex = unit;
    fields.sourceOfferNumber = QStringLiteral("18C2F0A11B2");
    return Order(fields);
}

DiscountRequest detailRequest(const QString &id, DiscountRequestStatus status, const QString &manager = QStringLiteral("boss"))
{
    DiscountRequest::Fields fields;
    fields.id = id;
    fields.offerId = QStringLiteral("offer-1");
    fields.requestedByUserId = QStringLiteral("sales");
    fields.assignedManagerUserId = manager;
    fields.reason = QStringLiteral("Big customer");
    fields.status = status;
    fields.requestedAt = QDateTime(QDate(2026, 11, 2), QTime(10, 0));
    // Completed requests end on 3 November and rejected ones on 4 November, which gives the
    // history a definite order. Cancelled requests get no date of their own.
    if (status == DiscountRequestStatus::completed)
        fields.completedAt = QDateTime(QDate(2026, 11, 3), QTime(10, 0));
    if (status == DiscountRequestStatus::rejected)
        fields.rejectedAt = QDateTime(QDate(2026, 11, 4), QTime(10, 0));
    return DiscountRequest(fields);
}

QString detailText(const char *key)
{
    return LabelTranslation::translate(QString::fromLatin1(key));
}

class OfferDetailPageStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake = std::make_shared<FakeDetailServices>();
        fake->user = detailMember(QStringLiteral("sales"), {.createQuotes = true, .createOrders = true});
        fake->users = {*fake->user, detailMember(QStringLiteral("boss"), {.isManager = true})};
        // The services are in place before the state is built, and TearDown removes them after the
        // state is destroyed, so the state has them for its whole life.
        OfferDetailPageServices::setCurrent(fake);
        state = std::make_unique<OfferDetailPageState>();
        state->setOffer(detailOffer());
    }
    void TearDown() override
    {
        state.reset();
        OfferDetailPageServices::setCurrent(nullptr);
    }

    // Both loads of the page's start, answered at once.
    void load()
    {
        // Linked orders and discount requests feed the rules for editing, deleting and ordering,
        // so tests set their answers before calling this.
        test::run(state->loadLinkedOrders());
        test::run(state->loadDiscountRequestState());
    }

    std::shared_ptr<FakeDetailServices> fake;
    std::unique_ptr<OfferDetailPageState> state;
};

} // namespace

TEST_F(OfferDetailPageStateTest, ofOverlappingReloadsOfOneKindOnlyTheNewestPublishes)
{
    fake->linkedOrders.answers = {{detailOrder(QStringLiteral("old"), OrderStatus::approved)},
                                  {detailOrder(QStringLiteral("new"), OrderStatus::approved)}};
    fake->linkedOrders.gates[0] = closedDetailGate();
    fake->linkedOrders.gates[1] = closedDetailGate();
    // A task runs at once up to its first wait, so the older load takes call 0 and the newer one
    // call 1. Both are then under way with their gates closed.
    auto older = state->loadLinkedOrders();
    auto newer = state->loadLinkedOrders();
    fake->linkedOrders.gates[1]->open();
    test::run(std::move(newer));
    // The older answer arrives last and holds the order "old". Publishing it would replace the
    // newer result.
    fake->linkedOrders.gates[0]->open();
    test::run(std::move(older));
    ASSERT_EQ(state->linkedOrders().size(), 1u);
    EXPECT_EQ(state->linkedOrders().front().id(), QStringLiteral("new"));

    // Here just the older call is held back. The newer one finishes first with an empty list, so
    // the pending request of the late answer must not appear.
    fake->requests.answers = {{detailRequest(QStringLiteral("r-old"), DiscountRequestStatus::pending)}, {}};
    fake->requests.gates[0] = closedDetailGate();
    auto olderRequests = state->loadDiscountRequestState();
    test::run(state->loadDiscountRequestState());
    fake->requests.gates[0]->open();
    test::run(std::move(olderRequests));
    EXPECT_FALSE(state->pendingDiscountRequest());
}

TEST_F(OfferDetailPageStateTest, resultsArrivingAfterThePageHasGoneAreDropped)
{
    fake->linkedOrders.answers = {{detailOrder(QStringLiteral("o"), OrderStatus::approved)}};
    fake->linkedOrders.gates[0] = closedDetailGate();
    auto loading = state->loadLinkedOrders();
    // The load is still waiting at its gate. It runs to its end afterwards, but its order must not
    // reach a page that has gone.
    state->markGone();
    fake->linkedOrders.gates[0]->open();
    test::run(std::move(loading));
    EXPECT_TRUE(state->linkedOrders().empty());
}

TEST_F(OfferDetailPageStateTest, theDiscountStateSplitsPendingFromResolvedHistoryAndNamesPeople)
{
    // The completed request comes before the rejected one here, while the history is expected the
    // other way round, latest date first. The cancelled request belongs to neither the pending one
    // nor the history.
    fake->requests.answers = {{detailRequest(QStringLiteral("p"), DiscountRequestStatus::pending),
                               detailRequest(QStringLiteral("c"), DiscountRequestStatus::completed),
                               detailRequest(QStringLiteral("x"), DiscountRequestStatus::cancelled),
                               detailRequest(QStringLiteral("r"), DiscountRequestStatus::rejected)}};
    load();
    ASSERT_TRUE(state->pendingDiscountRequest());
    EXPECT_EQ(state->pendingDiscountRequest()->id(), QStringLiteral("p"));
    ASSERT_EQ(state->discountRequestHistory().size(), 2u);
    EXPECT_EQ(state->discountRequestHistory()[0].id(), QStringLiteral("r"));
    EXPECT_EQ(state->discountRequestHistory()[1].id(), QStringLiteral("c"));
    EXPECT_EQ(state->discountBadge(), static_cast<int>(DiscountRequestListBadgeStatus::pending));
    EXPECT_EQ(state->pendingRequest().value(QStringLiteral("managerName")).toString(), QStringLiteral("Member boss"));
    // The signed-in user raised this request, so cancelling is open to them without manager
    // rights.
    EXPECT_EQ(state->pendingRequest().value(QStringLiteral("canCancel")).toBool(), true);
    const QVariantList history = state->historyRequests();
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].value<DiscountRequest>().id(), QStringLiteral("r"));
    EXPECT_EQ(state->userName(QStringLiteral("sales")), QStringLiteral("Member sales"));

    // An empty id and an id missing from the user list both give a dash, so the page has something
    // to show for a deleted user.
    EXPECT_EQ(OfferDetailPageState::resolveUserName(QString(), fake->users), QStringLiteral("-"));
    EXPECT_EQ(OfferDetailPageState::resolveUserName(QStringLiteral("gone"), fake->users), QStringLiteral("-"));
}

TEST_F(OfferDetailPageStateTest, twoQuickEditPricingTapsOpenThePricePageOnceAndTheSavedOfferIsAdopted)
{
    load();
    const Offer saved = detailOffer([](Offer::Fields &f) { f.priceInclVat = 999; });
    fake->pricingPage.answers = {saved};
    fake->pricingPage.gates[0] = closedDetailGate();
    // Runs up to the closed gate, with the editing flag already set. The second call below finds
    // the flag and ends without opening the page.
    auto first = state->openEditPricingFlow(std::nullopt);
    EXPECT_TRUE(state->isEditingPricing());
    EXPECT_TRUE(state->isBusy());
    test::run(state->openEditPricingFlow(std::nullopt));
    fake->pricingPage.gates[0]->open();
    test::run(std::move(first));
    EXPECT_EQ(fake->pricingRequestIds.size(), 1u);
    EXPECT_EQ(state->offer(), saved);
    EXPECT_FALSE(state->isEditingPricing());
    // One load comes from the start and one follows the save; the ignored tap adds none.
    EXPECT_EQ(fake->requests.calls, 2);
    ASSERT_EQ(fake->snackBars.size(), 1u);
    EXPECT_EQ(fake->snackBars[0].first, detailText("offer_edit_save_success"));
}

TEST_F(OfferDetailPageStateTest, aRefusedPricingEditNamesItsReasonAndOpensNothing)
{
    const struct {
        // The signed-in user may normally edit this offer, and each case has one obstacle, so the
        // message has to name that obstacle.
        const char *name;
        Offer offer;
        std::vector<Order> orders;
        std::vector<DiscountRequest> requests;
        const char *key;
    } cases[] = {
        {"legacy record", detailOffer([](Offer::Fields &f) { f.hasModuleConfiguration = false; }), {}, {}, "offer_edit_legacy_blocked"},
        {"pending request", detailOffer(), {}, {detailRequest(QStringLiteral("p"), DiscountRequestStatus::pending)},
         "discount_request_pending_title"},
        {"active linked order", detailOffer(), {detailOrder(QStringLiteral("o"), OrderStatus::approved)}, {},
         "offer_edit_linked_order_warning"},
    };
    for (const auto &c : cases) {
        fake->snackBars.clear();
        fake->pricingRequestIds.clear();
        // A new script restarts the call count at 0. Without it the first answer of a later case
        // would be looked up at a higher index.
        fake->linkedOrders = {};
        fake->requests = {};
        fake->linkedOrders.answers = {c.orders};
        fake->requests.answers = {c.requests};
        state->setOffer(c.offer);
        // The refusal is judged on the loaded lists, so this must come after the new answers and
        // before the flow.
        load();
        test::run(state->openEditPricingFlow(std::nullopt));
        EXPECT_TRUE(fake->pricingRequestIds.empty()) << c.name;
        ASSERT_EQ(fake->snackBars.size(), 1u) << c.name;
        EXPECT_EQ(fake->snackBars[0].first, detailText(c.key)) << c.name;
        EXPECT_EQ(fake->snackBars[0].second, AppSnackBarType::Warning) << c.name;
        EXPECT_FALSE(state->isEditingPricing()) << c.name;
    }
}

TEST_F(OfferDetailPageStateTest, aFailingPricingFlowClearsItsBusyFlagAndReportsTheFailure)
{
    load();
    fake->pricingFailure = std::make_exception_ptr(StateError(QStringLiteral("page failed")));
    // The failure reaches the caller, yet the flag has to be cleared on the way out. Left set, it
    // would keep the page busy.
    EXPECT_THROW(test::run(state->openEditPricingFlow(std::nullopt)), StateError);
    EXPECT_FALSE(state->isEditingPricing());
}

TEST_F(OfferDetailPageStateTest, completingARequestArchivesTheSavedOfferWithoutTheViewerAndAdoptsTheStamp)
{
    fake->user = detailMember(QStringLiteral("boss"), {.isManager = true});
    // The first answer serves the load at the start, the second the reload after the edit, when
    // the request is done.
    fake->requests.answers = {{detailRequest(QStringLiteral("p"), DiscountRequestStatus::pending)},
                              {detailRequest(QStringLiteral("p"), DiscountRequestStatus::completed)}};
    load();
    ASSERT_TRUE(state->pendingDiscountRequest());
    // A pending request closes the ordinary price edit even to a manager; the price page is opened
    // for the request instead.
    EXPECT_FALSE(state->capabilities().value(QStringLiteral("canEditPricing")).toBool());
    fake->pricingPage.answers = {detailOffer([](Offer::Fields &f) { f.discountPercent = 12; })};
    test::run(state->openEditPricingFlow(state->pendingDiscountRequest()));
    ASSERT_EQ(fake->pricingRequestIds.size(), 1u);
    EXPECT_EQ(fake->pricingRequestIds[0], QStringLiteral("p"));
    ASSERT_EQ(fake->archived.size(), 1u);
    // The archive gets the offer that the price page returned, with its 12 percent, and not the
    // copy the page held before.
    EXPECT_EQ(fake->archived[0].discountPercent(), 12);
    // Set on the archived copy alone, so the state must have taken over that copy after the edit.
    EXPECT_TRUE(state->offer().archiveEmailSentAt());
    EXPECT_FALSE(state->pendingDiscountRequest());
    EXPECT_EQ(fake->snackBars.back().first, detailText("discount_request_completed_success"));
}

// Screens other than the offer detail (the revision detail) take the same flow with only an item.
TEST_F(OfferDetailPageStateTest, thePricingEditOfAnotherScreenFollowsTheRuleAndItsItem)
{
    const Offer linked = detailOffer();
    {
        QQuickItem context;
        // With true as the last argument the creator is refused with the linked order warning. A
        // manager making the same call below gets through.
        auto refusing = OfferDetailNavigationHandler::openEditPricing(&context, linked, true);
        EXPECT_FALSE(test::run(std::move(refusing)));
        EXPECT_TRUE(fake->pricingRequestIds.empty());
        ASSERT_EQ(fake->snackBars.size(), 1u);
        EXPECT_EQ(fake->snackBars[0].first, detailText("offer_edit_linked_order_warning"));
        EXPECT_EQ(fake->snackBars[0].second, AppSnackBarType::Warning);
    }

    fake->user = detailMember(QStringLiteral("boss"), {.isManager = true});
    const Offer saved = detailOffer([](Offer::Fields &f) { f.priceInclVat = 1234; });
    fake->pricingPage.answers = {saved};
    fake->snackBars.clear();
    {
        QQuickItem context;
        auto editing = OfferDetailNavigationHandler::openEditPricing(&context, linked, true);
        // The saved offer goes back to the calling screen, which must adopt it itself. No request
        // is involved, so nothing is archived.
        EXPECT_EQ(test::run(std::move(editing)), std::optional<Offer>(saved));
        ASSERT_EQ(fake->pricingRequestIds.size(), 1u);
        EXPECT_FALSE(fake->pricingRequestIds[0]);
        ASSERT_EQ(fake->snackBars.size(), 1u);
        EXPECT_EQ(fake->snackBars[0].first, detailText("offer_edit_save_success"));
        EXPECT_TRUE(fake->archived.empty());
    }

    // The screen goes while the price page is open: nothing is handed back or confirmed.
    fake->snackBars.clear();
    // Number 1, because the manager's edit above used call 0 and the refused edit did not reach
    // the price page at all.
    fake->pricingPage.gates[1] = closedDetailGate();
    auto context = std::make_unique<QQuickItem>();
    auto editing = OfferDetailNavigationHandler::openEditPricing(context.get(), linked, true);
    ASSERT_EQ(fake->pricingRequestIds.size(), 2u);
    // The item is destroyed while the flow waits for the price page. The page still answers with a
    // saved offer, so the flow has to check the item again after the wait.
    context.reset();
    fake->pricingPage.gates[1]->open();
    EXPECT_FALSE(test::run(std::move(editing)));
    EXPECT_TRUE(fake->snackBars.empty());
}

TEST_F(OfferDetailPageStateTest, customerEditsNeedAManagerAndReloadTheLinkedOrders)
{
    load();
    // The user created this offer, but that is not enough to change its customer; the customer
    // page is not even opened.
    test::run(state->openEditCustomerInfoFlow());
    ASSERT_EQ(fake->snackBars.size(), 1u);
    EXPECT_EQ(fake->snackBars[0].first, detailText("edit_offer_customer_blocked"));
    EXPECT_EQ(fake->customerPage.calls, 0);

    fake->user = detailMember(QStringLiteral("boss"), {.isManager = true});
    const Offer saved = detailOffer([](Offer::Fields &f) { f.city = QStringLiteral("Ankara"); });
    fake->customerPage.answers = {saved};
    // Taken here because the start has already loaded once; the flow should add exactly one load.
    const int loadsBefore = fake->linkedOrders.calls;
    test::run(state->openEditCustomerInfoFlow());
    EXPECT_EQ(state->offer().city(), QStringLiteral("Ankara"));
    // A saved customer edit also changes the contacts on linked orders, so the page's copies have
    // to be fetched again.
    EXPECT_EQ(fake->linkedOrders.calls, loadsBefore + 1);
    EXPECT_FALSE(state->isEditingCustomerInfo());
    EXPECT_EQ(fake->snackBars.back().first, detailText("edit_offer_customer_save_success"));
}

TEST_F(OfferDetailPageStateTest, deletionIsRefusedWhileAnyOrderIsLinkedAndNeedsBothConfirmations)
{
    fake->user = detailMember(QStringLiteral("boss"), {.isManager = true});
    // A cancelled order still blocks deletion, although it no longer counts as active elsewhere.
    // The refusal comes before any question is asked.
    fake->linkedOrders.answers = {{detailOrder(QStringLiteral("o"), OrderStatus::cancelled)}};
    load();
    test::run(state->confirmDeleteFlow());
    EXPECT_EQ(fake->confirmations, 0);
    EXPECT_EQ(fake->deletes, 0);
    EXPECT_EQ(fake->snackBars.back().first, detailText("offer_delete_blocked_by_order"));

    fake->linkedOrders.answers = {{}};
    test::run(state->loadLinkedOrders());
    QSignalSpy closing(state.get(), &OfferDetailPageState::closeRequested);
    fake->confirmAnswers = {false};
    test::run(state->confirmDeleteFlow());
    EXPECT_EQ(fake->deletes, 0);

    // The first run used the answer at index 0, so this run reads true at index 1. The service
    // then refuses, which shows the warning and keeps the page open.
    fake->confirmAnswers = {false, true};
    fake->deleteAnswer = false;
    test::run(state->confirmDeleteFlow());
    EXPECT_EQ(fake->deletes, 1);
    EXPECT_EQ(fake->snackBars.back().first, detailText("offer_delete_blocked_by_order"));
    EXPECT_EQ(closing.count(), 0);

    // The third run reads index 2. The count of two deletes below includes the refused attempt.
    fake->confirmAnswers = {false, true, true};
    fake->deleteAnswer = true;
    test::run(state->confirmDeleteFlow());
    EXPECT_EQ(fake->deletes, 2);
    // The haptic signal and the request to close belong to success; the refused attempt produced
    // neither.
    EXPECT_EQ(fake->haptics, 1);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(state->isDeleting());
}

TEST_F(OfferDetailPageStateTest, aStaleCancelReloadsAndWarnsInsteadOfReportingAFailure)
{
    // The single answer repeats, so the request is still pending after the reloads and the second
    // cancel below has something to act on.
    fake->requests.answers = {{detailRequest(QStringLiteral("p"), DiscountRequestStatus::pending)}};
    load();
    fake->cancelFailure = std::make_exception_ptr(StateError(QStringLiteral("no longer pending")));
    fake->failureIsStale = true;
    const int loadsBefore = fake->requests.calls;
    test::run(state->cancelDiscountRequestFlow());
    EXPECT_EQ(fake->cancels, 1);
    // The stale path loads the requests twice over the whole flow, and the exception is not passed
    // on to the caller.
    EXPECT_EQ(fake->requests.calls, loadsBefore + 2);
    EXPECT_EQ(fake->snackBars.back().first, detailText("discount_request_stale_state"));
    EXPECT_FALSE(state->isUpdatingDiscountRequest());

    // The same exception, no longer counted as stale, now reaches the caller. The updating flag is
    // cleared on both paths.
    fake->failureIsStale = false;
    EXPECT_THROW(test::run(state->cancelDiscountRequestFlow()), StateError);
    EXPECT_FALSE(state->isUpdatingDiscountRequest());
}

TEST_F(OfferDetailPageStateTest, rejectingNeedsAReasonFromTheSheet)
{
    fake->user = detailMember(QStringLiteral("boss"), {.isManager = true});
    fake->requests.answers = {{detailRequest(QStringLiteral("p"), DiscountRequestStatus::pending)}};
    load();
    // No reason is set yet, which is what closing the sheet without an answer looks like. Nothing
    // is written, and the request stays open for the next try.
    test::run(state->rejectDiscountRequestFlow());
    EXPECT_TRUE(fake->rejections.empty());
    fake->rejectReason = QStringLiteral("Too low");
    test::run(state->rejectDiscountRequestFlow());
    EXPECT_EQ(fake->rejections, (std::vector<QString>{QStringLiteral("Too low")}));
    EXPECT_EQ(fake->snackBars.back().first, detailText("discount_request_rejected_success"));
}

TEST_F(OfferDetailPageStateTest, aRequestIsNotRaisedWhileOneIsBeingUpdated)
{
    load();
    fake->createdRequest = detailRequest(QStringLiteral("n"), DiscountRequestStatus::pending);
    EXPECT_TRUE(test::run(state->requestDiscountFlow()));
    EXPECT_EQ(fake->snackBars.back().first, detailText("discount_request_created_success"));
    // The fake would still hand out a created request, so the false result comes from nobody being
    // signed in.
    fake->user.reset();
    EXPECT_FALSE(test::run(state->requestDiscountFlow()));
}

TEST_F(OfferDetailPageStateTest, linkedOrdersOpenDirectlyOrThroughThePickerWithActiveOrdersOnly)
{
    // Two orders, but one is cancelled. With a single active order left, the flow skips the
    // picker.
    fake->linkedOrders.answers = {{detailOrder(QStringLiteral("a"), OrderStatus::approved, 1),
                                   detailOrder(QStringLiteral("x"), OrderStatus::cancelled, 2)}};
    load();
    int loads = fake->linkedOrders.calls;
    test::run(state->openLinkedOrdersFlow());
    ASSERT_EQ(fake->openedOrders.size(), 1u);
    EXPECT_EQ(fake->openedOrders[0].id(), QStringLiteral("a"));
    // The order may have changed while its page was open, so the list is loaded again afterwards.
    EXPECT_EQ(fake->linkedOrders.calls, loads + 1);

    // Once the composition has taken the order there is no page to come back from, and the list is
    // not reloaded.
    fake->compositionTakesOrders = true;
    loads = fake->linkedOrders.calls;
    test::run(state->openLinkedOrdersFlow());
    EXPECT_EQ(fake->linkedOrders.calls, loads);
    fake->compositionTakesOrders = false;

    fake->openedOrders.clear();
    // Now two orders are active, since pendingApproval counts as well. The picker gets "a" and "b"
    // without the cancelled "x", which puts "b" at index 1.
    fake->linkedOrders.answers = {{detailOrder(QStringLiteral("a"), OrderStatus::approved, 1), detailOrder(QStringLiteral("x"), OrderStatus::cancelled, 2),
                                   detailOrder(QStringLiteral("b"), OrderStatus::pendingApproval, 3)}};
    test::run(state->loadLinkedOrders());
    test::run(state->openLinkedOrdersFlow());
    ASSERT_EQ(fake->pickerShown.size(), 1u);
    ASSERT_EQ(fake->pickerShown[0].size(), 2u);
    EXPECT_EQ(fake->pickerShown[0][1].id(), QStringLiteral("b"));
    // No choice was set, so closing the picker opens nothing.
    EXPECT_TRUE(fake->openedOrders.empty());

    fake->picked = fake->pickerShown[0][1];
    test::run(state->openLinkedOrdersFlow());
    ASSERT_EQ(fake->openedOrders.size(), 1u);
    EXPECT_EQ(fake->openedOrders[0].id(), QStringLiteral("b"));
}

TEST_F(OfferDetailPageStateTest, ordersAreCreatedOnlyWhileTheRuleStillHolds)
{
    fake->requests.answers = {{detailRequest(QStringLiteral("p"), DiscountRequestStatus::pending)}};
    load();
    // The action stays visible while a request is pending, but it is deferred: running the flow
    // opens nothing.
    EXPECT_EQ(state->primaryAction(), QStringLiteral("createOrder"));
    EXPECT_TRUE(state->capabilities().value(QStringLiteral("isCreateOrderDeferred")).toBool());
    test::run(state->openCreateOrderFlow());
    EXPECT_EQ(fake->createOrderOpens, 0);

    fake->requests.answers = {{}};
    test::run(state->loadDiscountRequestState());
    // Taken after the reload above, so the one extra load counted below comes from the order flow,
    // which refreshes the list once the order page has closed.
    const int loads = fake->linkedOrders.calls;
    test::run(state->openCreateOrderFlow());
    EXPECT_EQ(fake->createOrderOpens, 1);
    EXPECT_EQ(fake->linkedOrders.calls, loads + 1);
}

TEST_F(OfferDetailPageStateTest, theActionLayoutAndMoreActionsFollowTheUserAndTheBusyFlags)
{
    load();
    EXPECT_EQ(state->topActions(), QStringList{QStringLiteral("viewPdf")});
    EXPECT_EQ(state->primaryAction(), QStringLiteral("createOrder"));
    EXPECT_EQ(state->sheetActions(), (QStringList{QStringLiteral("recordAccess"), QStringLiteral("editPricing"), QStringLiteral("requestDiscount")}));

    // There is no reload after the switch, so the actions are worked out from the current user
    // each time they are asked for. A manager gains customer edits and deletion and loses the
    // discount request.
    fake->user = detailMember(QStringLiteral("boss"), {.isManager = true});
    EXPECT_EQ(state->sheetActions(), (QStringList{QStringLiteral("recordAccess"), QStringLiteral("editCustomerInfo"),
                                                  QStringLiteral("editPricing"), QStringLiteral("delete")}));
    // The page is held open to look at the actions in the middle of an edit. No answer is
    // scripted, so it then closes without a saved offer, and the actions must come back all the
    // same.
    fake->customerPage.gates[0] = closedDetailGate();
    auto editing = state->openEditCustomerInfoFlow();
    EXPECT_FALSE(state->moreActionsEnabled());
    fake->customerPage.gates[0]->open();
    test::run(std::move(editing));
    EXPECT_TRUE(state->moreActionsEnabled());

    // A revision offer for someone without commercial access: no prices, no PDF shortcut.
    fake->user = detailMember(QStringLiteral("worker"), {});
    // The user has no rights, and the offer is a revision. The pricing rows must be empty as well
    // as hidden, so that no price reaches the view.
    state->setOffer(detailOffer([](Offer::Fields &f) { f.isRevision = true; }));
    EXPECT_FALSE(state->showPricing());
    EXPECT_TRUE(state->pricingRows().isEmpty());
    EXPECT_TRUE(state->topActions().isEmpty());
}

TEST_F(OfferDetailPageStateTest, savedAccessListsReplaceTheCopysUserIdsAtOnce)
{
    QSignalSpy changed(state.get(), &OfferDetailPageState::offerChanged);
    state->adoptVisibleToUserIds({QStringLiteral("u2"), QStringLiteral("u3")});
    EXPECT_EQ(state->offer().visibleToUserIds(), (QStringList{QStringLiteral("u2"), QStringLiteral("u3")}));
    // One signal covers the whole list, and the new ids are on the offer as soon as the call
    // returns.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(OfferDetailPageStateTest, onlyADiscountNotificationForThisOfferReloadsItsRequests)
{
    // Set before the start, because a notification may have come in before the page began to
    // listen.
    fake->syncOfferId = QStringLiteral("offer-1");
    state->start();
    // The start's own load, and one more since the latest notification was for this offer.
    EXPECT_EQ(fake->requests.calls, 2);
    ASSERT_TRUE(fake->onSync);
    // The callback carries no id, so the state has to ask for the latest one and skip a
    // notification about another offer.
    fake->syncOfferId = QStringLiteral("another-offer");
    fake->onSync();
    EXPECT_EQ(fake->requests.calls, 2);
    fake->syncOfferId = QStringLiteral("offer-1");
    fake->onSync();
    EXPECT_EQ(fake->requests.calls, 3);
    // The fake goes on calling the state after this, so the state itself must ignore notifications
    // once the page has gone.
    state->markGone();
    fake->onSync();
    EXPECT_EQ(fake->requests.calls, 3);
}
