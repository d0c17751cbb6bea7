#include "features/offers/pages/price_adjustment/price_adjustment_page_opener.h"

#include "features/calculator/pages/tank_configurator/price_adjustment_page_route.h"
#include "features/calculator/pages/tank_configurator/tank_configurator_actions.h"
#include "features/offers/controllers/price_adjustment_controller.h"
#include "features/offers/services/edit_offer_pricing_route.h"
#include "support/edit_offer_fixtures.h"
#include "support/price_adjustment_fixture.h"

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QUrl>

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quorvalin {
namespace {

void forgetPriceRoutes()
{
    PriceAdjustmentPageRoute::clear();
    EditOfferPricingRoute::clear();
}

TEST(PriceAdjustmentPageOpener, StartUpRegistersThePageForTheConfiguratorAndForOfferEdits)
{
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
    void SetUp() override
    {
        test::PriceAdjustmentTest::SetUp();
        PriceAdjustmentPageOpener::registerRoutes();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "Window { width: 1280; height: 800; visible: true\n"
                          "    StackView { objectName: \"stack\"; anchors.fill: parent\n"
                          "        initialItem: Item { objectName: \"home\" } } }",
                          QUrl(QStringLiteral("file:///views/PriceRoutesHost.qml")));
        window.reset(component.create());
        ASSERT_TRUE(window) << component.errorString().toStdString();
        stack = window->findChild<QQuickItem *>(QStringLiteral("stack"));
        home = window->findChild<QQuickItem *>(QStringLiteral("home"));
        ASSERT_TRUE(stack && home);
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::processEvents();
        forgetPriceRoutes();
        test::PriceAdjustmentTest::TearDown();
    }

    QQuickItem *current() const { return stack->property("currentItem").value<QQuickItem *>(); }
    int depth() const { return stack->property("depth").toInt(); }
    void popPage()
    {
        QJSValue view = engine.toScriptValue(static_cast<QObject *>(stack));
        view.property(QStringLiteral("pop")).callWithInstance(view);
    }
    bool pageShown() const
    {
        return QTest::qWaitFor([&] { return depth() == 2 && current()->objectName() == QLatin1String("priceAdjustmentPage"); }, 5000);
    }
    int modeOfShownPage() const
    {
        auto *pageController = current()->property("controller").value<PriceAdjustmentController *>();
        return pageController ? int(pageController->mode()) : -1;
    }

    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQuickItem *stack = nullptr;
    QQuickItem *home = nullptr;
};

QCoro::Task<void> openFromConfigurator(QQuickItem *home, bool *done)
{
    auto navigating = TankConfiguratorActions::navigateToPriceAdjustment(home, std::nullopt);
    co_await navigating;
    *done = true;
}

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
    EXPECT_FALSE(done);

    popPage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
}

TEST_F(PriceAdjustmentPageRoutingTest, AnOfferEditOpensThePageInEditModeAndGoingBackGivesNothing)
{
    std::optional<std::optional<Offer>> result;
    QCoro::Task<void> opening = openForOfferEdit(home, &result);
    ASSERT_TRUE(pageShown());
    EXPECT_EQ(modeOfShownPage(), int(PriceAdjustmentController::Mode::Edit));
    EXPECT_FALSE(result.has_value());

    popPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_FALSE(result->has_value());
}

} // namespace
} // namespace quorvalin
