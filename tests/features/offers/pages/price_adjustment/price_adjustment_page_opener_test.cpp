/*
 * Checks that the registered routes open the real price adjustment page in the right mode and hand
 * its outcome back to the awaiting caller. The fixture registers the routes and opens a navigator;
 * small coroutines then await an opener and write its outcome through a pointer the test can poll.
 * A test first looks at the shown page while the coroutine is suspended, then closes the page and
 * runs the event loop until the outcome arrives. The routes are static state, so they are cleared
 * around the tests.
 */
#include "features/offers/pages/price_adjustment/price_adjustment_page_opener.h"

#include "features/calculator/pages/tank_configurator/price_adjustment_page_route.h"
#include "features/calculator/pages/tank_configurator/tank_configurator_actions.h"
#include "features/offers/controllers/price_adjustment_controller.h"
#include "features/offers/services/edit_offer_pricing_route.h"
#include "support/edit_offer_fixtures.h"
#include "support/navigator_host.h"
#include "support/order_revision_samples.h"
#include "support/order_store_samples.h"
#include "support/price_adjustment_fixture.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QTest>
#include <QUrl>

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quorvalin {
namespace {

// Both registrations are reached without an object and outlive the test that made them, so a test
// that needs a known start or leaves no trace has to clear both.
void forgetPriceRoutes()
{
    PriceAdjustmentPageRoute::clear();
    EditOfferPricingRoute::clear();
}

TEST(PriceAdjustmentPageOpener, StartUpRegistersThePageForTheConfiguratorAndForOfferEdits)
{
    // Clearing first makes the two checks below meaningful: a registration left by an earlier test
    // would otherwise pass for the work of registerRoutes.
    forgetPriceRoutes();
    ASSERT_FALSE(PriceAdjustmentPageRoute::pageUrl().has_value());
    ASSERT_FALSE(EditOfferPricingRoute::hasOpener());

    PriceAdjustmentPageOpener::registerRoutes();

    ASSERT_TRUE(PriceAdjustmentPageRoute::pageUrl().has_value());
    EXPECT_EQ(*PriceAdjustmentPageRoute::pageUrl(),
              QUrl(QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/pages/price_adjustment/PriceAdjustmentPage.qml")));
    EXPECT_TRUE(EditOfferPricingRoute::hasOpener());
    forgetPriceRoutes();
}

// The registered routes over the real page, on a navigator in a window.
class PriceAdjustmentPageRoutingTest : public test::PriceAdjustmentTest {
protected:
    // The base fixture comes first, and the routes are registered before the window opens. The
    // ASSERT ends SetUp early if the host fails, so home is only taken from an opened host.
    void SetUp() override
    {
        test::PriceAdjustmentTest::SetUp();
        PriceAdjustmentPageOpener::registerRoutes();
        ASSERT_TRUE(host.open());
        home = host.home;
    }
    // Undoes SetUp in reverse: the window and its pages go before the routes and the base fixture
    // they were set up on.
    void TearDown() override
    {
        host.close();
        forgetPriceRoutes();
        test::PriceAdjustmentTest::TearDown();
    }

    QQuickItem *current() const { return host.current(); }
    void popPage() { host.pop(); }
    bool pageShown() const { return host.shows(QStringLiteral("priceAdjustmentPage")); }
    PriceAdjustmentController *shownController() const { return current()->property("controller").value<PriceAdjustmentController *>(); }
    // Gives -1 when the page has no controller of the expected type, so the comparison fails with
    // a readable number instead of dereferencing null. It still needs a current item, which is why
    // the tests assert pageShown first.
    int modeOfShownPage() const
    {
        auto *pageController = shownController();
        return pageController ? int(pageController->mode()) : -1;
    }

    test::NavigatorHost host;
    QQuickItem *home = nullptr;
};

// A QCoro task starts running at the call and returns to the caller at its first suspension, so
// the test can inspect the page right after calling this. The flag is written only after the
// navigation ends; it belongs to the test and has to outlive the coroutine.
QCoro::Task<void> openFromConfigurator(QQuickItem *home, bool *done)
{
    auto navigating = TankConfiguratorActions::navigateToPriceAdjustment(home, std::nullopt);
    co_await navigating;
    *done = true;
}

// The outer optional tells whether the page has finished, the inner one whether it gave an offer.
// An empty outer value means still open; an outer value holding an empty inner one means closed
// without saving.
QCoro::Task<void> openForOfferEdit(QQuickItem *home, std::optional<std::optional<Offer>> *result)
{
    auto opening = EditOfferPricingRoute::open(home, EditOfferContext{.offer = test::editableOffer()});
    const std::optional<Offer> saved = co_await opening;
    *result = saved;
}

TEST_F(PriceAdjustmentPageRoutingTest, PriceAndQuoteOpensThePageForANewOfferUntilItIsClosed)
{
    bool done = false;
    QCoro::Task<void> opening = openFromConfigurator(home, &done);
    ASSERT_TRUE(pageShown());
    EXPECT_EQ(modeOfShownPage(), int(PriceAdjustmentController::Mode::Create));
    auto *confirm = current()->findChild<QObject *>(QStringLiteral("price_adjustment_confirm_button"));
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->property("text").toString(), QStringLiteral("Create Offer"));
    // The page is open but the awaiting caller must not have resumed yet.
    EXPECT_FALSE(done);

    popPage();
    // The coroutine may resume only once events are processed, so this spins the event loop for up
    // to 5 seconds instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
}

// The sample order and the revision both use order-7, so the context is consistent, and the ids
// and the note are distinctive enough to recognise when read back from the controller.
RevisionOfferContext routedRevisionContext()
{
    RevisionOfferContext context;
    context.order = test::storeSampleOrder(QStringLiteral("order-7"), [](Order::Fields &f) { f.status = OrderStatus::approved; });
    context.baseOffer = test::editableOffer();
    context.revision = test::sampleRevision(QStringLiteral("revision-7"), QStringLiteral("order-7"), 2);
    context.offerRevisionNumber = 2;
    context.rootOfferNumber = QStringLiteral("18F2A3C4B10");
    context.reasonNote = QStringLiteral("The gate is narrower.");
    return context;
}

// The context is taken by value and so lives in the coroutine frame until it is moved into the
// opener; a reference to the caller's temporary would dangle after the first suspension.
QCoro::Task<void> openForRevisionRecording(QQuickItem *home, RevisionOfferContext context, std::optional<std::optional<Offer>> *result)
{
    auto opening = PriceAdjustmentPageOpener::openForRevision(home, std::move(context));
    const std::optional<Offer> saved = co_await opening;
    *result = saved;
}

TEST_F(PriceAdjustmentPageRoutingTest, ARevisionOpensThePageInRevisionModeOnItsContextUntilItCloses)
{
    for (const bool saves : {true, false}) {
        SCOPED_TRACE(saves ? "saved" : "gone back");
        std::optional<std::optional<Offer>> result;
        QCoro::Task<void> opening = openForRevisionRecording(home, routedRevisionContext(), &result);
        ASSERT_TRUE(pageShown());
        EXPECT_EQ(modeOfShownPage(), int(PriceAdjustmentController::Mode::Revision));
        const QVariant handed = shownController()->revisionOfferContext();
        // The type is checked before unpacking, because QVariant::value gives a
        // default-constructed object on a mismatch, and the failures below would then hide the
        // cause.
        ASSERT_EQ(handed.metaType(), QMetaType::fromType<RevisionOfferContext>());
        const RevisionOfferContext context = handed.value<RevisionOfferContext>();
        EXPECT_EQ(context.revision.id(), QStringLiteral("revision-7"));
        EXPECT_EQ(context.order.id(), QStringLiteral("order-7"));
        EXPECT_EQ(context.reasonNote, QStringLiteral("The gate is narrower."));
        EXPECT_FALSE(result.has_value());

        if (saves) {
            // The page closes with the saved revision offer as its controller makes it close.
            const Offer saved = test::editableOffer();
            // An untyped QML function takes its parameters as QVariant, so the offer is wrapped
            // once for the argument and once more by Q_ARG.
            QMetaObject::invokeMethod(current(), "close", Q_ARG(QVariant, QVariant::fromValue(saved)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
            ASSERT_TRUE(result->has_value());
            EXPECT_EQ(**result, saved);
        } else {
            popPage();
            ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
            EXPECT_FALSE(result->has_value());
        }
        // The second round opens its page on the same navigator, so the stack must be back at
        // depth 1 with its transition over before the loop goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.depth() == 1 && !host.stack->property("busy").toBool(); }, 5000));
    }
}

TEST_F(PriceAdjustmentPageRoutingTest, AnOfferEditOpensThePageInEditModeAndGoingBackGivesNothing)
{
    std::optional<std::optional<Offer>> result;
    QCoro::Task<void> opening = openForOfferEdit(home, &result);
    ASSERT_TRUE(pageShown());
    EXPECT_EQ(modeOfShownPage(), int(PriceAdjustmentController::Mode::Edit));
    EXPECT_FALSE(result.has_value());

    // Going back without saving must still resume the caller, with an empty inner optional.
    popPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_FALSE(result->has_value());
}

} // namespace
} // namespace quorvalin
