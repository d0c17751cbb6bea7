/*
 * Drives the handler behind the order detail page's revision entries against recorded launch steps
 * and an in-memory offer store. The fixture installs steps that append to a shared record, so
 * record->calls shows which route a revision took: an offer lookup followed by a sales offer
 * launch, or the revision detail page. Order changes come back through the returned optional
 * order, the controller and the heard callback, and the tests compare these. The steps and the
 * optional services are installed through static calls, so they are set up before a handler runs
 * and cleared again in TearDown.
 */
#include "features/order_revisions/services/order_detail_revision_handler.h"

#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"
#include "support/offer_repository_fakes.h"
#include "support/order_revision_launch_fakes.h"
#include "support/order_revision_samples.h"
#include "support/order_store_samples.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
// Named: a unity batch shares anonymous namespaces between test files.
namespace order_detail_revision_handler_test {

const QString kOrderId = QStringLiteral("o-1");
// This has to be the source offer id of the stored sample order, because an order without an
// active offer is expected to be looked up under this key.
const QString kOfferId = QStringLiteral("18F2A3C4B10");

// With an empty id the sample's own field stays as it is, and the handler then falls back to the
// source offer.
Order approvedOrder(const QString &activeOfferId = {})
{
    return test::storeSampleOrder(kOrderId, [&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        if (!activeOfferId.isEmpty())
            f.activeSourceOfferId = activeOfferId;
    });
}

// The rights decide the route: isManager leads a pending revision to the sales offer, while
// enterProductionStages alone leads it to the revision page.
AppUser member(const AppUserChanges &rights)
{
    return AppUser(QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("u@x.com")).copyWith(rights);
}

// The customer title serves as a marker: it shows which copy of the order reached the controller
// or the callback.
Order withCustomer(const Order &order, const QString &title)
{
    Order::Fields fields = order.fields();
    fields.customerTitle = title;
    return Order(std::move(fields));
}

class OrderDetailRevisionHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A manager is the default user. The controller reads record->user through a lambda at
        // call time, so a test can change the user later without building new steps.
        record->user = member({.isManager = true});
        OrderRevisionLaunchSteps::install(std::make_shared<const OrderRevisionLaunchSteps>(test::recordingLaunchSteps(record, true)));
    }
    void TearDown() override
    {
        // The page's callbacks hold the steps, and the steps hold the record: break the loop.
        record->detailOrderUpdated = {};
        record->detailCreateOffer = {};
        // Both installs outlive the fixture object, so without the reset a later test could still
        // reach this test's record or services.
        OrderRevisionLaunchSteps::install(nullptr);
        OrderDetailOptionalServices::install(nullptr);
    }

    // A controller over an offer store holding the offer the order names.
    std::unique_ptr<OrderDetailController> controllerFor(const Order &order)
    {
        OrderDetailControllerDependencies dependencies;
        // The lambdas capture the fixture and hand out a pointer to its store, so a controller
        // must not outlive the test body.
        dependencies.offerRepository = [this] { return &offers; };
        dependencies.currentUser = [this] { return record->user; };
        // The controller gets an empty update callback, so entries in heardOrders come from the
        // callback handed to the handler and not from the controller itself.
        return std::make_unique<OrderDetailController>(order, OrderDetailController::OrderUpdated{}, dependencies);
    }

    // Runs the coroutine to its end on the calling thread, so the record is complete when this
    // returns. The result is empty unless the handler adopted an order.
    std::optional<Order> openPending(OrderDetailController &controller, const OrderRevision &pending)
    {
        return test::run(OrderDetailRevisionHandler::openPendingRevision(&view, &controller, heard(), pending));
    }

    // Collects one title for each notification, so a comparison with the list checks the number of
    // calls as well as their content.
    OrderDetailRevisionHandler::OrderUpdated heard()
    {
        return [this](const Order &order) { heardOrders.append(order.customerTitle()); };
    }

    std::shared_ptr<test::OrderRevisionLaunchRecord> record = std::make_shared<test::OrderRevisionLaunchRecord>();
    test::InMemoryOfferRepository offers;
    QQuickItem view;
    QStringList heardOrders;
    // The two revisions share id, order and number, so a different route for the same user comes
    // from the status alone.
    const OrderRevision pendingOffer = test::sampleRevision(QStringLiteral("r-1"), kOrderId, 1);
    const OrderRevision awaitingCustomer = test::sampleRevision(QStringLiteral("r-1"), kOrderId, 1, OrderRevisionStatus::pendingCustomerApproval);
};

TEST_F(OrderDetailRevisionHandlerTest, APendingRevisionWithTheOfferRightRunsTheSalesOfferAndReloadsTheLinkedOffer)
{
    // The order still names its sold offer, which the controller has not read yet; the pricing
    // moved it to the revision offer, which the reload finds.
    const Order order = approvedOrder();
    auto controller = controllerFor(order);
    // Two stores are in play: record->offers answers the handler's offerById step, while
    // offers.offers is what the controller reads when it reloads its linked offer.
    record->offers.emplace(kOfferId, test::sampleOffer(kOfferId));
    offers.offers = {test::sampleOffer(kOfferId)};
    const auto launch = std::make_shared<OrderRevisionLaunchSteps>(test::recordingLaunchSteps(record, true));
    // The recording step is copied out before it is replaced. Calling launch->launchSalesOffer
    // from inside the wrapper would make it call itself without end.
    const auto recordLaunch = launch->launchSalesOffer;
    launch->launchSalesOffer = [&, recordLaunch](QQuickItem *context, Order launched, Offer offer, OrderRevision revision) {
        // The store and the controller's order change before the recorded launch returns, as if
        // the pricing had saved its result. The store then holds only the revised offer, so a
        // reload made too early, or by the old offer id, would not end with it linked.
        offers.offers = {test::sampleOffer(QStringLiteral("revised-offer"))};
        controller->replaceOrder(approvedOrder(QStringLiteral("revised-offer")));
        return recordLaunch(context, std::move(launched), std::move(offer), std::move(revision));
    };
    OrderRevisionLaunchSteps::install(launch);

    // The sales offer route returns no order. Its effect is seen through the controller, and the
    // callback stays silent.
    EXPECT_FALSE(openPending(*controller, pendingOffer).has_value());

    // The launch entry lists order id, offer id and revision id in that order.
    EXPECT_EQ(record->calls, (QStringList{"offerById:18F2A3C4B10", "launchSalesOffer:o-1/18F2A3C4B10/r-1"}));
    ASSERT_TRUE(controller->linkedOffer());
    EXPECT_EQ(controller->linkedOffer()->id(), QStringLiteral("revised-offer"));
    EXPECT_TRUE(heardOrders.isEmpty());
}

TEST_F(OrderDetailRevisionHandlerTest, APendingRevisionReadsTheOfferByTheOrdersOfferKeyOnlyWhenNoneIsLinked)
{
    struct Case {
        const char *name;
        Order order;
        bool linked;
        QStringList calls;
    };
    // The lookup key is the active offer id when the order has one and the source offer id
    // otherwise. An offer already linked to the controller skips the lookup, so that row has no
    // offerById entry.
    const std::vector<Case> cases = {
        {"source offer", approvedOrder(), false, {"offerById:18F2A3C4B10", "launchSalesOffer:o-1/18F2A3C4B10/r-1"}},
        {"active offer", approvedOrder(QStringLiteral("active")), false, {"offerById:active", "launchSalesOffer:o-1/active/r-1"}},
        {"linked", approvedOrder(), true, {"launchSalesOffer:o-1/linked/r-1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        record->calls.clear();
        // Both offers can be found in every row, so a lookup by the wrong key would also succeed
        // and show up only in the recorded calls.
        record->offers = {{kOfferId, test::sampleOffer(kOfferId)}, {QStringLiteral("active"), test::sampleOffer(QStringLiteral("active"))}};
        // A linked offer is held by the controller, so each row needs a new one; otherwise an
        // earlier row could spare a later one its lookup.
        auto controller = controllerFor(c.order);
        if (c.linked)
            controller->replaceLinkedOffer(test::sampleOffer(QStringLiteral("linked")));
        openPending(*controller, pendingOffer);
        EXPECT_EQ(record->calls, c.calls);
    }
}

TEST_F(OrderDetailRevisionHandlerTest, APendingRevisionWithoutOfferOrViewOpensNothing)
{
    auto controller = controllerFor(approvedOrder());
    // record->offers is still empty here, so the lookup finds nothing and the flow ends before any
    // page is opened.
    EXPECT_FALSE(openPending(*controller, pendingOffer).has_value());
    EXPECT_EQ(record->calls, (QStringList{"offerById:18F2A3C4B10"}));

    record->calls.clear();
    record->offers.emplace(kOfferId, test::sampleOffer(kOfferId));
    // The offer is found this time, yet nothing follows the lookup, because the view is gone once
    // that step has run. The view therefore has to be checked again after the wait, and this
    // revision would otherwise have gone on to the revision page.
    record->hideAfter = QStringLiteral("offerById");
    EXPECT_FALSE(openPending(*controller, awaitingCustomer).has_value());
    EXPECT_EQ(record->calls, (QStringList{"offerById:18F2A3C4B10"}));
}

TEST_F(OrderDetailRevisionHandlerTest, APendingRevisionWithoutTheOfferRightOpensTheRevisionPageAndAdoptsItsOrder)
{
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        OrderRevision revision;
    };
    // Two separate conditions lead to the revision page: a user without the offer right, and a
    // revision that already waits for the customer, even when the user is a manager.
    const std::vector<Case> cases = {
        {"production member", member({.enterProductionStages = true}), pendingOffer},
        {"offer already made", member({.isManager = true}), awaitingCustomer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        record->calls.clear();
        heardOrders.clear();
        record->user = c.user;
        auto controller = controllerFor(approvedOrder());
        // Linking an offer first keeps offerById out of the calls, so the page opening is the only
        // entry left.
        controller->replaceLinkedOffer(test::sampleOffer(kOfferId));
        record->detailPageResult = withCustomer(approvedOrder(), QStringLiteral("Returned"));

        const std::optional<Order> adopted = openPending(*controller, c.revision);

        // The entry has no +createOffer suffix: a pending revision opens the page without an offer
        // action, unlike one opened from the history.
        EXPECT_EQ(record->calls, (QStringList{"openDetailPage:o-1/r-1"}));
        ASSERT_TRUE(adopted);
        EXPECT_EQ(adopted->customerTitle(), QStringLiteral("Returned"));
        EXPECT_EQ(controller->order().customerTitle(), QStringLiteral("Returned"));
        // A single entry shows that the returned order is announced once, not once by the
        // controller and again by the handler.
        EXPECT_EQ(heardOrders, (QStringList{"Returned"}));
    }
}

TEST_F(OrderDetailRevisionHandlerTest, TheRevisionPageResultIsAdoptedOnlyWhenItIsAnOrder)
{
    // The page result is a variant. These two alternatives carry no order, so the handler must
    // leave the controller's order alone and stay silent, even when a cancelled revision comes
    // back.
    const std::vector<std::pair<const char *, OrderRevisionDetailPageResult>> cases = {
        {"nothing", std::monostate{}},
        {"cancelled revision", test::sampleRevision(QStringLiteral("r-1"), kOrderId, 1, OrderRevisionStatus::cancelled)},
    };
    for (const auto &[name, result] : cases) {
        SCOPED_TRACE(name);
        record->detailPageResult = result;
        auto controller = controllerFor(approvedOrder());
        const std::optional<Order> adopted = test::run(OrderDetailRevisionHandler::openRevisionFromHistory(
            &view, controller.get(), test::sampleOffer(kOfferId), heard(), approvedOrder(), awaitingCustomer));
        EXPECT_FALSE(adopted.has_value());
        EXPECT_EQ(controller->order().customerTitle(), approvedOrder().customerTitle());
        EXPECT_TRUE(heardOrders.isEmpty());
    }
}

TEST_F(OrderDetailRevisionHandlerTest, TheRevisionPagesOrderUpdatesReachTheControllerAndTheCallback)
{
    auto controller = controllerFor(approvedOrder());
    test::run(OrderDetailRevisionHandler::openRevisionFromHistory(&view, controller.get(), test::sampleOffer(kOfferId), heard(),
                                                                  approvedOrder(), awaitingCustomer));
    // The handler's task has already finished, so the callback kept by the record must work
    // without the coroutine's locals. The controller it updates is still alive in this test body.
    ASSERT_TRUE(record->detailOrderUpdated);
    record->detailOrderUpdated(withCustomer(approvedOrder(), QStringLiteral("Approved")));
    EXPECT_EQ(controller->order().customerTitle(), QStringLiteral("Approved"));
    EXPECT_EQ(heardOrders, (QStringList{"Approved"}));
}

TEST_F(OrderDetailRevisionHandlerTest, AHistoryRevisionPassesAnOfferActionForTheLinkedOffer)
{
    auto controller = controllerFor(approvedOrder());
    test::run(OrderDetailRevisionHandler::openRevisionFromHistory(&view, controller.get(), test::sampleOffer(QStringLiteral("linked")),
                                                                  heard(), approvedOrder(), awaitingCustomer));
    EXPECT_EQ(record->calls, (QStringList{"openDetailPage:o-1/r-1+createOffer"}));
    ASSERT_TRUE(record->detailCreateOffer);

    // The page hands back the revision it shows, which may be newer than the tapped one.
    QQuickItem pageContext;
    // The local copy keeps the callable alive while its task runs, whatever happens to the
    // record's member meanwhile.
    const auto createOffer = record->detailCreateOffer;
    // The offer was bound when the page opened, but the revision comes from this call, so the
    // launch must name linked together with r-2 and not r-1.
    test::run(createOffer(&pageContext, test::sampleRevision(QStringLiteral("r-2"), kOrderId, 2)));
    EXPECT_EQ(record->calls.last(), QStringLiteral("launchSalesOffer:o-1/linked/r-2"));
}

TEST_F(OrderDetailRevisionHandlerTest, InstallOffersTheRevisionEntriesAndKeepsTheDocumentOnes)
{
    auto documents = std::make_shared<OrderDetailOptionalServices>();
    // An empty coroutine is enough, since the test only asks whether the slot is still filled
    // after the second install.
    documents->openAccountingPage = [](QQuickItem *, Order, FinancialRecord) -> QCoro::Task<void> { co_return; };
    OrderDetailOptionalServices::install(documents);

    // The handler must add its entries to the services already installed. Replacing the whole set
    // would drop openAccountingPage and turn accountingDetail off.
    OrderDetailRevisionHandler::install();

    const OrderDetailOptionalServices &services = OrderDetailOptionalServices::current();
    EXPECT_TRUE(services.openAccountingPage);
    EXPECT_TRUE(services.openRevisionFromHistory);
    const OrderDetailScreenAvailability available = services.availability();
    EXPECT_TRUE(available.revisionRequest);
    EXPECT_TRUE(available.pendingRevision);
    EXPECT_TRUE(available.accountingDetail);

    // The installed entries run the handler over the installed steps.
    record->user = member({.enterProductionStages = true});
    auto controller = controllerFor(approvedOrder());
    controller->replaceLinkedOffer(test::sampleOffer(kOfferId));
    // The empty braces pass no order callback, so the entry has to cope with an empty function.
    test::run(services.openPendingRevision(&view, controller.get(), {}, pendingOffer));
    test::run(services.launchRevisionRequest(&view, approvedOrder()));
    // The first entry belongs to the pending revision. The other three are the revision request,
    // which asks for a pending revision and loads the order before it opens the configurator.
    EXPECT_EQ(record->calls, (QStringList{"openDetailPage:o-1/r-1", "pendingRevisionOf:o-1", "loadOrder:o-1", "openConfigurator:o-1"}));
}

} // namespace order_detail_revision_handler_test
} // namespace quorvalin
