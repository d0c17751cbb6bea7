#include "features/order_revisions/services/order_revision_launcher.h"

#include "platform/cloud/cloud_exception.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"
#include "support/order_revision_launch_fakes.h"
#include "support/order_revision_samples.h"
#include "support/order_store_samples.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
// Named: a unity batch shares anonymous namespaces between test files.
namespace order_revision_launcher_test {

const QString kOrderId = QStringLiteral("o-1");

Order approvedOrder()
{
    return test::storeSampleOrder(kOrderId, [](Order::Fields &f) { f.status = OrderStatus::approved; });
}

AppUser member(const AppUserChanges &rights)
{
    return AppUser(QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("u@x.com")).copyWith(rights);
}

class OrderRevisionLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        record->user = member({.isManager = true});
        record->salesSetupResult = RevisionOfferContext{};
        record->salesSetupResult->revision = revision;
        OrderRevisionLaunchSteps::install(std::make_shared<const OrderRevisionLaunchSteps>(test::recordingLaunchSteps(record, false)));
    }
    void TearDown() override { OrderRevisionLaunchSteps::install(nullptr); }

    void launchSalesOffer() { test::run(OrderRevisionLauncher::launchSalesOffer(&view, approvedOrder(), offer, revision)); }

    std::shared_ptr<test::OrderRevisionLaunchRecord> record = std::make_shared<test::OrderRevisionLaunchRecord>();
    QQuickItem view;
    const Offer offer = test::sampleOffer(QStringLiteral("offer-1"));
    const OrderRevision revision = test::sampleRevision(QStringLiteral("r-1"), kOrderId, 1);
};

TEST_F(OrderRevisionLauncherTest, ARevisableOrderOpensTheConfiguratorForItsRevisionAfterLoadingIt)
{
    test::run(OrderRevisionLauncher::launchRevisionRequest(&view, approvedOrder()));

    EXPECT_EQ(record->calls, (QStringList{"pendingRevisionOf:o-1", "loadOrder:o-1", "openConfigurator:o-1"}));
    ASSERT_TRUE(record->configuratorOrder);
    EXPECT_EQ(record->configuratorOrder->id(), kOrderId);
}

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
        record->user = member({.enterProductionStages = true});
        c.arrange(*record);
        test::run(OrderRevisionLauncher::launchRevisionRequest(&view, c.order));
        EXPECT_EQ(record->calls, (QStringList{"pendingRevisionOf:o-1"}));
    }
}

TEST_F(OrderRevisionLauncherTest, ARequestWhoseViewWentAwayWhileReadingLoadsButOpensNoConfigurator)
{
    record->hideAfter = QStringLiteral("pendingRevisionOf");
    test::run(OrderRevisionLauncher::launchRevisionRequest(&view, approvedOrder()));
    EXPECT_EQ(record->calls, (QStringList{"pendingRevisionOf:o-1", "loadOrder:o-1"}));
}

TEST_F(OrderRevisionLauncherTest, AFailedPendingReadReachesTheCallerAndOpensNothing)
{
    auto steps = std::make_shared<OrderRevisionLaunchSteps>(test::recordingLaunchSteps(record, false));
    steps->pendingRevisionOf = [](QString) -> QCoro::Task<std::optional<OrderRevision>> {
        throw CloudException::unavailable(QStringLiteral("offline"));
        co_return std::nullopt;
    };
    OrderRevisionLaunchSteps::install(steps);
    EXPECT_EQ(test::codeOf(OrderRevisionLauncher::launchRevisionRequest(&view, approvedOrder())), QStringLiteral("unavailable"));
    EXPECT_TRUE(record->calls.isEmpty());
}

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
        record->shown = true;
        record->hideAfter = hideAfter;
        launchSalesOffer();
        EXPECT_EQ(record->calls, expected);
    }
}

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

TEST_F(OrderRevisionLauncherTest, AViewDeletedDuringTheSalesSetupEndsTheOfferSilently)
{
    auto gone = std::make_unique<QQuickItem>();
    auto steps = std::make_shared<OrderRevisionLaunchSteps>(test::recordingLaunchSteps(record, false));
    steps->isShown = [](QQuickItem *) { return true; };
    const auto setUp = steps->openSalesSetup;
    steps->openSalesSetup = [&gone, setUp](QQuickItem *context, Order order, Offer parent, OrderRevision shown) {
        gone.reset();
        return setUp(context, std::move(order), std::move(parent), std::move(shown));
    };
    OrderRevisionLaunchSteps::install(steps);
    test::run(OrderRevisionLauncher::launchSalesOffer(gone.get(), approvedOrder(), offer, revision));
    EXPECT_EQ(record->calls, (QStringList{"openSalesSetup:o-1/offer-1/r-1"}));
}

} // namespace order_revision_launcher_test
} // namespace quorvalin
