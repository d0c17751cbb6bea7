/*
 * Drives the launcher through its two flows, a revision request that ends in the configurator and
 * a sales offer that ends on the price page. The launcher reaches the outside through a set of
 * installed steps, and the tests swap in steps that log their calls to a shared record. The first
 * fixture uses recorded steps throughout and checks which calls happen, in what order and where a
 * flow stops. The second puts the application's own page steps back and follows a flow until its
 * page closes. Installed steps outlive a single test, so both fixtures remove them in TearDown.
 */
#include "features/order_revisions/services/order_revision_launcher.h"

#include "features/calculator/pages/tank_configurator/revision_request_context.h"
#include "features/offers/controllers/price_adjustment_controller.h"

#include "platform/cloud/cloud_exception.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/navigator_host.h"
#include "support/offer_record_samples.h"
#include "support/order_revision_launch_fakes.h"
#include "support/order_revision_samples.h"
#include "support/order_store_samples.h"
#include "support/price_adjustment_fixture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
// Named: a unity batch shares anonymous namespaces between test files.
namespace order_revision_launcher_test {

const QString kOrderId = QStringLiteral("o-1");

// The status is set explicitly because the plain sample order serves below as the one that is not
// approved.
Order approvedOrder()
{
    return test::storeSampleOrder(kOrderId, [](Order::Fields &f) { f.status = OrderStatus::approved; });
}

// The rights passed in are laid over a plain user, so a test names just the right it is about.
AppUser member(const AppUserChanges &rights)
{
    return AppUser(QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("u@x.com")).copyWith(rights);
}

// The steps and the fixture share one record. A test can therefore change the user, the setup
// result or the visibility after SetUp, and the steps already installed see the change.
class OrderRevisionLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        record->user = member({.isManager = true});
        // A filled result means the sales setup was completed; a test empties it to act out a user
        // who left the setup.
        record->salesSetupResult = RevisionOfferContext{};
        record->salesSetupResult->revision = revision;
        OrderRevisionLaunchSteps::install(std::make_shared<const OrderRevisionLaunchSteps>(test::recordingLaunchSteps(record, false)));
    }
    void TearDown() override { OrderRevisionLaunchSteps::install(nullptr); }

    void launchSalesOffer() { test::run(OrderRevisionLauncher::launchSalesOffer(&view, approvedOrder(), offer, revision)); }

    std::shared_ptr<test::OrderRevisionLaunchRecord> record = std::make_shared<test::OrderRevisionLaunchRecord>();
    // A bare item in no window. Whether it counts as shown is decided by the record, not by the
    // item itself.
    QQuickItem view;
    const Offer offer = test::sampleOffer(QStringLiteral("offer-1"));
    const OrderRevision revision = test::sampleRevision(QStringLiteral("r-1"), kOrderId, 1);
};

// The order is loaded after the check for a pending revision and before the configurator opens,
// and it is the loaded order's id that the configurator must receive.
TEST_F(OrderRevisionLauncherTest, ARevisableOrderOpensTheConfiguratorForItsRevisionAfterLoadingIt)
{
    test::run(OrderRevisionLauncher::launchRevisionRequest(&view, approvedOrder()));

    EXPECT_EQ(record->calls, (QStringList{"pendingRevisionOf:o-1", "loadOrder:o-1", "openConfigurator:o-1"}));
    ASSERT_TRUE(record->configuratorOrder);
    EXPECT_EQ(record->configuratorOrder->id(), kOrderId);
}

// The pending revision is read in each case, even for a signed out user, and the flow ends there:
// neither loadOrder nor openConfigurator may follow.
TEST_F(OrderRevisionLauncherTest, AnOrderThatMayNotBeRevisedOpensNothing)
{
    struct Case {
        const char *name;
        std::function<void(test::OrderRevisionLaunchRecord &)> arrange;
        Order order;
    };
    const std::vector<Case> cases = {
        {"pending revision", [](test::OrderRevisionLaunchRecord &r) { r.pendingRevision = test::sampleRevision("r-0", kOrderId, 1); },
         approvedOrder()},
        {"not approved", [](test::OrderRevisionLaunchRecord &) {}, test::storeSampleOrder(kOrderId)},
        {"signed out", [](test::OrderRevisionLaunchRecord &r) { r.user.reset(); }, approvedOrder()},
        {"no revision right", [](test::OrderRevisionLaunchRecord &r) { r.user = member({.createQuotes = true}); }, approvedOrder()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        *record = {};
        // The line above assigns into the shared record instead of replacing the pointer, since
        // the installed steps hold that same object. A new record would leave them logging to the
        // old one.
        record->user = member({.enterProductionStages = true});
        c.arrange(*record);
        test::run(OrderRevisionLauncher::launchRevisionRequest(&view, c.order));
        EXPECT_EQ(record->calls, (QStringList{"pendingRevisionOf:o-1"}));
    }
}

// Naming a step in hideAfter makes the view count as gone once that step has run. The load still
// happens because visibility stops the page from opening, not the reading before it.
TEST_F(OrderRevisionLauncherTest, ARequestWhoseViewWentAwayWhileReadingLoadsButOpensNoConfigurator)
{
    record->hideAfter = QStringLiteral("pendingRevisionOf");
    test::run(OrderRevisionLauncher::launchRevisionRequest(&view, approvedOrder()));
    EXPECT_EQ(record->calls, (QStringList{"pendingRevisionOf:o-1", "loadOrder:o-1"}));
}

TEST_F(OrderRevisionLauncherTest, AFailedPendingReadReachesTheCallerAndOpensNothing)
{
    auto steps = std::make_shared<OrderRevisionLaunchSteps>(test::recordingLaunchSteps(record, false));
    // The unreachable co_return is what makes this lambda a coroutine. The exception is then
    // stored in the task and surfaces when the launcher awaits it, as with a real failed read.
    // Without it the lambda would be a plain function that throws at the call.
    steps->pendingRevisionOf = [](QString) -> QCoro::Task<std::optional<OrderRevision>> {
        throw CloudException::unavailable(QStringLiteral("offline"));
        co_return std::nullopt;
    };
    OrderRevisionLaunchSteps::install(steps);
    EXPECT_EQ(test::codeOf(OrderRevisionLauncher::launchRevisionRequest(&view, approvedOrder())), QStringLiteral("unavailable"));
    // The failing step replaced the recorded one and logs nothing itself, so an empty list means
    // no later step was reached.
    EXPECT_TRUE(record->calls.isEmpty());
}

// The configurator has to hold the revision, fresh rates and the parent offer before the price
// page opens on it, so the whole sequence is compared and not just its members.
TEST_F(OrderRevisionLauncherTest, ASalesOfferPreparesTheConfiguratorInOrderAndThenPricesTheRevision)
{
    launchSalesOffer();
    EXPECT_EQ(record->calls, (QStringList{"openSalesSetup:o-1/offer-1/r-1", "applyRevision:o-1/r-1", "refreshRates",
                                          "applyParentOffer:offer-1", "openPriceAdjustment:r-1"}));
}

TEST_F(OrderRevisionLauncherTest, LeavingTheSalesSetupTouchesNeitherTheConfiguratorNorTheCurrency)
{
    record->salesSetupResult.reset();
    launchSalesOffer();
    EXPECT_EQ(record->calls, (QStringList{"openSalesSetup:o-1/offer-1/r-1"}));
}

// The view is looked at again after steps that may take a while. Hidden after openSalesSetup, the
// flow leaves the configurator untouched; hidden after refreshRates, it skips the parent offer;
// hidden after applyParentOffer, everything is prepared but no price page opens.
TEST_F(OrderRevisionLauncherTest, ASalesOfferStopsAtTheFirstStepAfterItsViewWentAway)
{
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"openSalesSetup", {"openSalesSetup:o-1/offer-1/r-1"}},
        {"refreshRates", {"openSalesSetup:o-1/offer-1/r-1", "applyRevision:o-1/r-1", "refreshRates"}},
        {"applyParentOffer", {"openSalesSetup:o-1/offer-1/r-1", "applyRevision:o-1/r-1", "refreshRates", "applyParentOffer:offer-1"}},
    };
    for (const auto &[hideAfter, expected] : cases) {
        SCOPED_TRACE(hideAfter.toStdString());
        record->calls.clear();
        // The previous round left the view hidden, so it must be shown again or this round would
        // stop before its first step.
        record->shown = true;
        record->hideAfter = hideAfter;
        launchSalesOffer();
        EXPECT_EQ(record->calls, expected);
    }
}

// Unlike a revision request, which reads before it decides, a refused sales offer makes no
// recorded call. The third row has a manager and a visible view, so the revision's status alone
// refuses it; the last has a fitting status and fails on the view.
TEST_F(OrderRevisionLauncherTest, ASalesOfferWithoutTheRightOrTheViewOpensNothing)
{
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        OrderRevisionStatus status;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"production member", member({.enterProductionStages = true}), OrderRevisionStatus::pendingOffer, true},
        {"signed out", std::nullopt, OrderRevisionStatus::pendingOffer, true},
        {"offer already made", member({.isManager = true}), OrderRevisionStatus::pendingCustomerApproval, true},
        {"view gone", member({.createOrders = true}), OrderRevisionStatus::pendingOffer, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        record->calls.clear();
        record->user = c.user;
        record->shown = c.shown;
        test::run(OrderRevisionLauncher::launchSalesOffer(&view, approvedOrder(), offer,
                                                          test::sampleRevision(QStringLiteral("r-1"), kOrderId, 1, c.status)));
        EXPECT_TRUE(record->calls.isEmpty()) << record->calls.join(u' ').toStdString();
    }
}

// The item is destroyed while the launcher waits for the setup. Nothing is thrown and nothing
// opens, so the launcher has to notice the deletion itself before it uses the view again.
TEST_F(OrderRevisionLauncherTest, AViewDeletedDuringTheSalesSetupEndsTheOfferSilently)
{
    auto gone = std::make_unique<QQuickItem>();
    auto steps = std::make_shared<OrderRevisionLaunchSteps>(test::recordingLaunchSteps(record, false));
    // Always answering true takes the visibility check out of play. What ends the flow can then
    // only be the launcher's own knowledge that the item is gone.
    steps->isShown = [](QQuickItem *) { return true; };
    // The recorded step is kept and called from the replacement, so the setup still appears in the
    // log and returns its usual result.
    const auto setUp = steps->openSalesSetup;
    steps->openSalesSetup = [&gone, setUp](QQuickItem *context, Order order, Offer parent, OrderRevision shown) {
        gone.reset();
        return setUp(context, std::move(order), std::move(parent), std::move(shown));
    };
    OrderRevisionLaunchSteps::install(steps);
    test::run(OrderRevisionLauncher::launchSalesOffer(gone.get(), approvedOrder(), offer, revision));
    EXPECT_EQ(record->calls, (QStringList{"openSalesSetup:o-1/offer-1/r-1"}));
}

// The launcher over the application's own configurator and price pages, pushed on a navigator in
// a window: each opens in revision mode for what it was handed, and its flow goes on when it closes.
class OrderRevisionLaunchPagesTest : public test::PriceAdjustmentTest {
protected:
    void SetUp() override
    {
        test::PriceAdjustmentTest::SetUp();
        record->user = member({.isManager = true});
        OrderRevisionLaunchSteps steps = test::recordingLaunchSteps(record, false);
        // Empty steps are filled with the application's own.
        steps.openConfigurator = {};
        steps.openPriceAdjustment = {};
        // The two page steps no longer log anything, which is why openConfigurator and
        // openPriceAdjustment are missing from the call lists of these tests.
        OrderRevisionLaunchSteps::install(std::make_shared<const OrderRevisionLaunchSteps>(std::move(steps)));
        ASSERT_TRUE(host.open());
    }
    // Undone in reverse: the window and its pages close while the steps and the base fixture's
    // services are still in place.
    void TearDown() override
    {
        host.close();
        OrderRevisionLaunchSteps::install(nullptr);
        test::PriceAdjustmentTest::TearDown();
    }

    // Depth 1 alone is not enough, because a pop can lower the depth while its transition still
    // runs. Waiting for busy to clear as well means the navigator has settled.
    bool backHome() const
    {
        return QTest::qWaitFor([&] { return host.depth() == 1 && !host.stack->property("busy").toBool(); }, 5000);
    }

    std::shared_ptr<test::OrderRevisionLaunchRecord> record = std::make_shared<test::OrderRevisionLaunchRecord>();
    test::NavigatorHost host;
};

// Sets the flag after the launcher's task has finished, so a test can watch the flow without
// blocking on it. If the launcher throws, the flag stays false. The flag must outlive the
// coroutine, which writes to it through the pointer.
QCoro::Task<void> launchRequestRecording(QQuickItem *context, Order order, bool *done)
{
    auto launching = OrderRevisionLauncher::launchRevisionRequest(context, std::move(order));
    co_await launching;
    *done = true;
}

QCoro::Task<void> launchSalesOfferRecording(QQuickItem *context, Order order, Offer offer, OrderRevision revision, bool *done)
{
    auto launching = OrderRevisionLauncher::launchSalesOffer(context, std::move(order), std::move(offer), std::move(revision));
    co_await launching;
    *done = true;
}

TEST_F(OrderRevisionLaunchPagesTest, ARevisionRequestPushesTheConfiguratorForTheOrderAndEndsWhenItCloses)
{
    bool done = false;
    // A QCoro task starts running at once, so the page is on its way when this returns. The test
    // must not wait for the task here: it finishes when the page closes, and the test closes that
    // page further down.
    QCoro::Task<void> launching = launchRequestRecording(host.home, approvedOrder(), &done);
    ASSERT_TRUE(host.shows(QStringLiteral("tankConfiguratorPage")));
    QQuickItem *page = host.current();
    EXPECT_TRUE(page->property("revisionMode").toBool());
    auto *request = page->property("revisionRequestContext").value<RevisionRequestContext *>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->order().id(), kOrderId);
    // The context lives as long as the page that reads it.
    EXPECT_EQ(request->parent(), page);
    EXPECT_EQ(record->calls, (QStringList{"pendingRevisionOf:o-1", "loadOrder:o-1"}));
    // Gives a flow that wrongly ends early the chance to do so before the flag is checked with the
    // page still open.
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);

    // A QPointer turns null when its object is destroyed, so it can show after the pop that the
    // context went with its page.
    QPointer<QObject> kept = request;
    host.pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_TRUE(backHome());
    EXPECT_TRUE(QTest::qWaitFor([&] { return kept.isNull(); }, 5000));
}

TEST_F(OrderRevisionLaunchPagesTest, ASalesOfferPushesThePricePageInRevisionModeAndEndsWhenItCloses)
{
    // The result the recorded sales setup will hand back. Its operational cost of 500 is looked up
    // again on the price page, which shows that the context arrived whole and was not rebuilt from
    // the launch arguments.
    RevisionOfferContext chosen;
    chosen.order = approvedOrder();
    chosen.baseOffer = test::sampleOffer(QStringLiteral("offer-1"));
    chosen.revision = test::sampleRevision(QStringLiteral("r-1"), kOrderId, 1);
    chosen.offerRevisionNumber = 1;
    chosen.rootOfferNumber = QStringLiteral("offer-1");
    chosen.operationalCostInclVat = 500;
    record->salesSetupResult = chosen;
    bool done = false;
    QCoro::Task<void> launching = launchSalesOfferRecording(host.home, approvedOrder(), chosen.baseOffer, chosen.revision, &done);
    ASSERT_TRUE(host.shows(QStringLiteral("priceAdjustmentPage")));
    auto *controller = host.current()->property("controller").value<PriceAdjustmentController *>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->mode(), PriceAdjustmentController::Mode::Revision);
    const QVariant handed = controller->revisionOfferContext();
    // Checked first because value() on a QVariant of an unrelated type gives a default context
    // instead of failing.
    ASSERT_EQ(handed.metaType(), QMetaType::fromType<RevisionOfferContext>());
    EXPECT_EQ(handed.value<RevisionOfferContext>().revision.id(), QStringLiteral("r-1"));
    EXPECT_EQ(handed.value<RevisionOfferContext>().operationalCostInclVat, 500);
    EXPECT_EQ(record->calls, (QStringList{"openSalesSetup:o-1/offer-1/r-1", "applyRevision:o-1/r-1", "refreshRates",
                                          "applyParentOffer:offer-1"}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);

    host.pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_TRUE(backHome());
}

} // namespace order_revision_launcher_test
} // namespace quorvalin
