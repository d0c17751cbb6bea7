#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/pages/tank_configurator/bom_and_cost_page_route.h"
#include "features/calculator/pages/tank_configurator/price_adjustment_page_route.h"
#include "features/calculator/pages/tank_configurator/tank_configurator_actions.h"
#include "features/calculator/pages/tank_configurator/tank_configurator_revision_services.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"
#include "support/debug_log_capture.h"
#include "support/live_list_fakes.h"

#include <QFile>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <optional>

namespace quorvalin {
namespace {

// Orders made here differ by id, so the tests recognise a submitted sibling or a resulting
// revision by its id alone.
Order actionsTestOrder(const QString &id, const QString &offerId = QStringLiteral("offer-1"))
{
    return Order(id, std::nullopt, {}, offerId, std::nullopt);
}

// The order revision feature as the tests need it: siblings and choices set per test, every
// submission recorded.
class FakeRevisionServices : public TankConfiguratorRevisionServices {
public:
    QList<Order> siblings;
    // Without a value the sheet counts as dismissed and nothing is submitted; a list holds the
    // siblings the user picked.
    std::optional<QList<Order>> sheetChoice;
    int sheetShown = 0;
    int submissions = 0;
    QList<Order> submittedSiblings;
    std::optional<OrderRevisionRequestedConfiguration> submittedConfiguration;
    // Makes the submission throw, whereas refuse lets it end normally without a revision. With
    // both set, the throw wins because it is checked first.
    bool fail = false;
    bool refuse = false;
    // Holds a submission until the test opens it.
    test::ReadGate gate;

    // The arguments are ignored and the prepared list is returned, so these tests cover what the
    // action does with siblings, not who qualifies as one.
    QList<Order> eligibleSiblings(const Order &, const QSet<QString> &, const QList<Order> &, const std::optional<AppUser> &) override
    {
        return siblings;
    }
    QCoro::Task<std::optional<QList<Order>>> showSiblingsSheet(QQuickItem *, QList<Order>) override
    {
        ++sheetShown;
        co_return sheetChoice;
    }
    QCoro::Task<std::optional<OrderRevision>> submitRevisionRequest(Order order, QList<Order> chosen,
                                                               OrderRevisionRequestedConfiguration configuration) override
    {
        // The call is recorded before the gate, so a test can see that a submission has begun
        // while it is still being held.
        ++submissions;
        submittedSiblings = chosen;
        submittedConfiguration = configuration;
        auto passing = gate.pass();
        co_await passing;
        // Both switches are read after the gate, so they take effect as they stand when the
        // submission is let through.
        if (fail)
            throw StateError(QStringLiteral("cloud down"));
        if (refuse)
            co_return std::nullopt;
        // The revision's id is built from the order's id. Order o1 yields revision-of-o1, which
        // the page's received property must hold later.
        co_return OrderRevision(QStringLiteral("revision-of-") + order.id(), order.id(), std::nullopt);
    }
};

const char *const kActionsStandInPage = "import QtQuick\nimport QtQuick.Controls\n"
                                        "Item { objectName: \"standIn\" }\n";
// finishRevisionRequest leaves two traces: the revision in received, and one page less on the
// stack because the page pops itself. If the action never calls it, received stays null and the
// depth stays at 2.
const char *const kActionsConfiguratorPage = "import QtQuick\nimport QtQuick.Controls\n"
                                             "Item { objectName: \"configurator\"\n"
                                             "    property var received: null\n"
                                             "    function finishRevisionRequest(revision) {\n"
                                             "        received = revision; StackView.view.pop() } }\n";

class TankConfiguratorActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        standInUrl = writePage(QStringLiteral("StandIn.qml"), kActionsStandInPage);
        configuratorUrl = writePage(QStringLiteral("Configurator.qml"), kActionsConfiguratorPage);
        auto installed = std::make_unique<FakeRevisionServices>();
        // Ownership moves to install() on the next line. This raw pointer is kept for setting up
        // and reading the fake, and must not be used after TearDown has installed something else.
        services = installed.get();
        TankConfiguratorRevisionServices::install(std::move(installed));
        // The flag lives in a controller shared by the tests. Left set, it would make the next
        // request look like a second tap and end without a submission.
        tankConfigController().setTankConfiguratorRevisionSubmitting(false);

        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "Window { width: 600; height: 500; visible: true\n"
                          "    StackView { objectName: \"stack\"; anchors.fill: parent\n"
                          "        initialItem: Item { objectName: \"home\" } } }",
                          QUrl(QStringLiteral("file:///views/ActionsHost.qml")));
        window.reset(component.create());
        ASSERT_TRUE(window) << component.errorString().toStdString();
        stack = window->findChild<QQuickItem *>(QStringLiteral("stack"));
        home = window->findChild<QQuickItem *>(QStringLiteral("home"));
        ASSERT_TRUE(stack && home);
    }

    void TearDown() override
    {
        // The window goes first. It is also the context object of a signal connection made in one
        // test, whose lambda writes to a local variable of that test; destroying the window cuts
        // the connection before the flag is reset below.
        window.reset();
        TankConfiguratorRevisionServices::install(nullptr);
        PriceAdjustmentPageRoute::clear();
        BomAndCostPageRoute::setPageUrlForTests(QUrl());
        tankConfigController().setTankConfiguratorRevisionSubmitting(false);
    }

    // The file is closed when the QFile leaves scope, so the source is complete on disk by the
    // time QML loads the returned URL. The folder disappears with the fixture.
    QUrl writePage(const QString &name, const char *source)
    {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        return QUrl::fromLocalFile(file.fileName());
    }

    // The stack is read through its QML properties by name, which needs no C++ type for StackView.
    QQuickItem *current() const { return stack->property("currentItem").value<QQuickItem *>(); }
    int depth() const { return stack->property("depth").toInt(); }
    void popPage()
    {
        // pop is a QML method, so it is fetched as a script value and called with the view as its
        // this object. This plays the part of the user closing the page.
        QJSValue view = engine.toScriptValue(static_cast<QObject *>(stack));
        view.property(QStringLiteral("pop")).callWithInstance(view);
    }

    // Opens the stand-in configurator page in revision mode and answers it.
    QQuickItem *openConfigurator()
    {
        QJSValue view = engine.toScriptValue(static_cast<QObject *>(stack));
        // Pushing by URL lets the StackView create the page, and so own it. The wait below
        // confirms that the page is current before its pointer is handed out.
        view.property(QStringLiteral("push")).callWithInstance(view, {QJSValue(configuratorUrl.toString())});
        EXPECT_TRUE(QTest::qWaitFor([&] { return current() && current()->objectName() == QLatin1String("configurator"); }, 5000));
        return current();
    }

    // Runs an action to its end or until it waits, capturing its failure.
    void start(QCoro::Task<void> task)
    {
        // attempt() turns an exception into a stored failure, so a failing action can be examined.
        // Replacing the task is sound only once the previous action has ended, because the
        // previous runner refers to this same member.
        running.emplace(attempt(std::move(task)));
        // This has to come before the runner is created. A QCoro task starts running at once, so
        // an action that never waits sets finished inside the next line, and a later reset would
        // wipe out its result.
        finished.reset();
        runner.emplace(awaitAction());
    }
    QCoro::Task<void> awaitAction()
    {
        QCoro::Task<Attempt<void>> &pending = *running;
        const Attempt<void> outcome = co_await pending;
        // No value means the action is still running, true that it ended normally, false that it
        // threw. A request that the services refuse still counts as true.
        finished = outcome.failure ? std::optional<bool>(false) : std::optional<bool>(true);
        failure = outcome.failure;
    }
    bool waitFinished() { return QTest::qWaitFor([&] { return finished.has_value(); }, 5000); }

    QTemporaryDir files;
    QUrl standInUrl;
    QUrl configuratorUrl;
    FakeRevisionServices *services = nullptr;
    // Declared before the window, so that it is destroyed after it; QML objects must not outlive
    // their engine.
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQuickItem *stack = nullptr;
    QQuickItem *home = nullptr;
    // Declared before runner, so that runner is destroyed first: its coroutine frame holds a
    // reference to this task.
    std::optional<QCoro::Task<Attempt<void>>> running;
    std::optional<QCoro::Task<void>> runner;
    std::optional<bool> finished;
    std::exception_ptr failure;
};

// Starts from a member with just an id, a name and an address, then applies the rights a test
// names.
AppUser actionsMember(AppUserChanges changes)
{
    return AppUser(QStringLiteral("m1"), QStringLiteral("Deniz"), QStringLiteral("deniz@firma.test")).copyWith(changes);
}

TEST_F(TankConfiguratorActionsTest, PriceAndQuoteOpensOnlyForWhoMayConfigureAndOnlyWithARegisteredPage)
{
    // No page registered yet: nothing opens, one debug line says so.
    {
        // The capture is limited to this block, so the single expected line can only stem from the
        // action started here.
        test::DebugLogCapture log;
        start(TankConfiguratorActions::navigateToPriceAdjustment(home, std::nullopt));
        ASSERT_TRUE(waitFinished());
        // A depth of 1 means that only the home item is on the stack; an opened page makes it 2.
        EXPECT_EQ(depth(), 1);
        EXPECT_EQ(log.lines().filter(QStringLiteral("Price adjustment")).size(), 1);
    }

    // With a page registered, the next refusal can only come from the member's rights.
    PriceAdjustmentPageRoute::setPageUrl(standInUrl);
    // A member without the configurator rights: nothing at all.
    start(TankConfiguratorActions::navigateToPriceAdjustment(home, actionsMember({.viewAllRecords = true})));
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(depth(), 1);

    // Local-only use without a member (the tests run without the cloud): the page opens and the
    // action completes only when it is closed.
    start(TankConfiguratorActions::navigateToPriceAdjustment(home, std::nullopt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return depth() == 2; }, 5000));
    EXPECT_EQ(current()->objectName(), QStringLiteral("standIn"));
    // Gives the event loop time to finish an action that wrongly does not wait for the page to
    // close.
    QTest::qWait(50);
    EXPECT_FALSE(finished.has_value());
    popPage();
    ASSERT_TRUE(waitFinished());
    EXPECT_TRUE(*finished);

    // A member who creates quotes gets the page too.
    start(TankConfiguratorActions::navigateToPriceAdjustment(home, actionsMember({.createQuotes = true})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return depth() == 2; }, 5000));
    popPage();
    ASSERT_TRUE(waitFinished());
}

TEST_F(TankConfiguratorActionsTest, BillOfMaterialsOpensItsPageAndWaitsForItToClose)
{
    BomAndCostPageRoute::setPageUrlForTests(standInUrl);
    start(TankConfiguratorActions::navigateToBomAndCost(home));
    ASSERT_TRUE(QTest::qWaitFor([&] { return depth() == 2; }, 5000));
    EXPECT_FALSE(finished.has_value());
    popPage();
    ASSERT_TRUE(waitFinished());
    EXPECT_TRUE(*finished);
    // The override used above leaves the constant alone, so the real page address can still be
    // checked here.
    EXPECT_EQ(BomAndCostPageRoute::kPageUrl.toString(),
              QStringLiteral("qrc:/qt/qml/Quorvalin/features/calculator/pages/bom_and_cost/BomAndCostPage.qml"));
}

TEST_F(TankConfiguratorActionsTest, ARevisionWithoutSiblingsIsSubmittedOnceAndClosesThePage)
{
    // The fake has no siblings by default, so the sheet must be skipped and the request must go
    // straight to the submission.
    QQuickItem *page = openConfigurator();
    start(TankConfiguratorActions::submitRevisionRequest(page, actionsTestOrder(QStringLiteral("o1")), std::nullopt));
    ASSERT_TRUE(waitFinished());
    ASSERT_TRUE(*finished);
    EXPECT_EQ(services->sheetShown, 0);
    EXPECT_EQ(services->submissions, 1);
    EXPECT_TRUE(services->submittedSiblings.isEmpty());
    ASSERT_TRUE(services->submittedConfiguration);
    // The configuration is compared with the controller, since the action takes the tank from
    // there and not from the order.
    EXPECT_EQ(services->submittedConfiguration->aFull, tankConfigController().aFull());
    EXPECT_EQ(services->submittedConfiguration->isStainless, tankConfigController().isStainless());
    EXPECT_TRUE(services->submittedConfiguration->hasModuleConfiguration);
    EXPECT_FALSE(services->submittedConfiguration->material.isEmpty());
    EXPECT_FALSE(tankConfigController().tankConfiguratorRevisionSubmitting());
    // Read before waiting for the depth: a page that the StackView created itself is destroyed
    // after it has been popped, and the pointer would then dangle.
    EXPECT_EQ(page->property("received").toString(), QStringLiteral("revision-of-o1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return depth() == 1; }, 5000));
}

TEST_F(TankConfiguratorActionsTest, ASecondTapWhileSubmittingDoesNothing)
{
    QQuickItem *page = openConfigurator();
    // Closed before the start, as the request would otherwise run through to its end and leave no
    // moment for a second tap.
    services->gate.close();
    start(TankConfiguratorActions::submitRevisionRequest(page, actionsTestOrder(QStringLiteral("o1")), std::nullopt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->submissions == 1; }, 5000));
    EXPECT_TRUE(tankConfigController().tankConfiguratorRevisionSubmitting());

    // The second tap ends at once without a second submission.
    auto second = attempt(TankConfiguratorActions::submitRevisionRequest(page, actionsTestOrder(QStringLiteral("o1")), std::nullopt));
    bool secondDone = false;
    // The lambda is kept in a variable since its coroutine reaches the captures through the lambda
    // object, which has to live until the coroutine ends.
    auto awaitSecond = [&]() -> QCoro::Task<void> {
        const Attempt<void> outcome = co_await second;
        // An ignored tap must end as a success, not as an error shown to the user.
        secondDone = outcome.succeeded();
    };
    auto awaitingSecond = awaitSecond();
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondDone; }, 5000));
    EXPECT_EQ(services->submissions, 1);
    EXPECT_FALSE(finished.has_value());

    services->gate.open();
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(services->submissions, 1);
    EXPECT_FALSE(tankConfigController().tankConfiguratorRevisionSubmitting());
}

TEST_F(TankConfiguratorActionsTest, AFailedOrRefusedSubmissionResetsTheFlagAndKeepsThePageOpen)
{
    QQuickItem *page = openConfigurator();
    services->fail = true;
    start(TankConfiguratorActions::submitRevisionRequest(page, actionsTestOrder(QStringLiteral("o1")), std::nullopt));
    ASSERT_TRUE(waitFinished());
    // The exception has to reach the caller, and the flag must be cleared on that path as well.
    EXPECT_FALSE(*finished);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(tankConfigController().tankConfiguratorRevisionSubmitting());
    EXPECT_EQ(depth(), 2);

    services->fail = false;
    services->refuse = true;
    start(TankConfiguratorActions::submitRevisionRequest(page, actionsTestOrder(QStringLiteral("o1")), std::nullopt));
    ASSERT_TRUE(waitFinished());
    EXPECT_TRUE(*finished);
    // The count of two shows that the cleared flag really let a new request through after the
    // failure.
    EXPECT_EQ(services->submissions, 2);
    EXPECT_FALSE(tankConfigController().tankConfiguratorRevisionSubmitting());
    // A page that closed late would do so within this wait, so the depth is checked after it.
    QTest::qWait(50);
    EXPECT_EQ(depth(), 2);
}

TEST_F(TankConfiguratorActionsTest, SiblingsAreOfferedOnTheSheetAndItsAnswerDecides)
{
    QQuickItem *page = openConfigurator();
    services->siblings = {actionsTestOrder(QStringLiteral("o2")), actionsTestOrder(QStringLiteral("o3"))};

    // Dismissed: nothing submitted, the flag never set.
    services->sheetChoice = std::nullopt;
    bool flagSeen = false;
    // Listening to the signal catches a flag that was raised and lowered again during the run,
    // which a check at the end would miss.
    QObject::connect(&tankConfigController(), &TankConfiguratorController::tankConfiguratorRevisionSubmittingChanged, window.get(),
                     [&] { flagSeen = flagSeen || tankConfigController().tankConfiguratorRevisionSubmitting(); });
    start(TankConfiguratorActions::submitRevisionRequest(page, actionsTestOrder(QStringLiteral("o1")), std::nullopt));
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(services->sheetShown, 1);
    EXPECT_EQ(services->submissions, 0);
    EXPECT_FALSE(flagSeen);
    EXPECT_EQ(depth(), 2);

    // One sibling picked: it goes with the order.
    services->sheetChoice = QList<Order>{actionsTestOrder(QStringLiteral("o3"))};
    start(TankConfiguratorActions::submitRevisionRequest(page, actionsTestOrder(QStringLiteral("o1")), std::nullopt));
    ASSERT_TRUE(waitFinished());
    EXPECT_EQ(services->submissions, 1);
    // Two siblings were offered and one was picked, so o2 must not be passed on.
    ASSERT_EQ(services->submittedSiblings.size(), 1);
    EXPECT_EQ(services->submittedSiblings.front().id(), QStringLiteral("o3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return depth() == 1; }, 5000));
}

TEST(TankConfiguratorRevisionServicesTest, TheBuiltInServicesFindNoSiblingsAndRefuseToSubmit)
{
    // Installing null brings back the built-in services, which are then reached through current().
    TankConfiguratorRevisionServices::install(nullptr);
    TankConfiguratorRevisionServices &services = TankConfiguratorRevisionServices::current();
    const Order order = actionsTestOrder(QStringLiteral("o1"));
    EXPECT_TRUE(services.eligibleSiblings(order, {}, {order}, std::nullopt).isEmpty());
    auto submitting = attempt(services.submitRevisionRequest(order, {}, OrderRevisionRequestedConfiguration()));
    // Three states are nested here: no outer value while the call runs, then either a failure or
    // an inner result, which may itself be empty. The built-in services refuse by failing, unlike
    // the fake's refuse switch, which returns the empty result.
    std::optional<Attempt<std::optional<OrderRevision>>> outcome;
    auto awaiting = [&]() -> QCoro::Task<void> { outcome = co_await submitting; };
    auto awaitingTask = awaiting();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_TRUE(outcome->failure);
}

} // namespace
} // namespace quorvalin

