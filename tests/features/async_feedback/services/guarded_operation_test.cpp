/*
 * Runs an operation under a 90 second limit while reporting a busy state, and turns both a
 * time-out and a failure into an empty result. Most tests start the operation on a virtual clock,
 * advance it, and then look at the outcome and the recorded busy calls. Failures need turns of the
 * event loop instead, because the error dialog comes between the throw and the end of the busy
 * state. The navigator and the error handler are process-wide, so the fixture sets them before
 * each test and resets them afterwards.
 */
#include "core/services/navigation_service.h"
#include "core/utils/app_error_handler.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "features/async_feedback/services/guarded_operation.h"
#include "platform/clock/clock.h"
#include "support/debug_log_capture.h"
#include "support/snack_bar_root_view.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// The delay goes through Clock, so it passes only when a test advances the virtual time. An 89
// second answer costs no real waiting.
QCoro::Task<int> guardedAnswerAfter(std::chrono::milliseconds delay, int value)
{
    auto waiting = Clock::instance().sleep(delay);
    co_await waiting;
    co_return value;
}

// The co_return is never reached, but it makes this function a coroutine. Without it the exception
// would leave the call directly and not be stored in the task.
QCoro::Task<int> guardedFailAtOnce()
{
    throw std::runtime_error("report query failed");
    co_return 0;
}

// A guarded operation on virtual time, its busy calls recorded. No root view unless a test
// shows one; the error dialog then writes to the debug log.
class GuardedOperationTest : public VirtualTimeTest {
protected:
    // The base set-up runs first and its tear-down last, so the shared services are changed only
    // while the virtual time environment is in place. Clearing the navigator gives each test a
    // start without a root view, whatever ran before.
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        NavigationService::instance().setNavigator(nullptr);
        AppErrorHandler::instance().setSessionReaderForTests([] { return AppErrorSuppression::SessionState{true, true, false}; });
    }
    void TearDown() override
    {
        NavigationService::instance().setNavigator(nullptr);
        AppErrorHandler::instance().setSessionReaderForTests(nullptr);
        VirtualTimeTest::TearDown();
    }

    // The busy callback keeps a pointer to the fixture, so the operation must not report after the
    // fixture is gone.
    TimedTask<GuardedOperation::Result<int>> start(std::function<QCoro::Task<int>()> operation)
    {
        return TimedTask<GuardedOperation::Result<int>>(
            GuardedOperation::run<int>(std::move(operation), [this](bool busy) { busyCalls.push_back(busy); }));
    }
    // ASSERT_TRUE leaves only this helper, not the calling test, which would go on without a
    // mounted view.
    void showRootView()
    {
        rootView.show(QStringLiteral("guarded_operation_root"));
        ASSERT_TRUE(NavigationService::instance().mountedNavigator());
    }
    static QString shownSnackBarText() { return SnackBarRootView::shownText(); }

    // The vector keeps order and number of the calls, so a missing or repeated false shows up as
    // well as a wrong value.
    std::vector<bool> busyCalls;
    SnackBarRootView rootView;
};

} // namespace

TEST_F(GuardedOperationTest, AResultWithinNinetySecondsIsReturned)
{
    auto running = start([] { return guardedAnswerAfter(89s, 42); });
    // Busy is reported as soon as the operation starts, before any time has passed.
    EXPECT_EQ(busyCalls, std::vector<bool>{true});
    clock->advance(89s);
    ASSERT_TRUE(running.finished());
    EXPECT_EQ(*running.outcome->value, std::optional<int>(42));
    EXPECT_EQ(busyCalls, (std::vector<bool>{true, false}));
}

TEST_F(GuardedOperationTest, TheLimitShowsTheTimeOutMessageAndDropsTheLateResult)
{
    showRootView();
    DebugLogCapture log;
    auto running = start([] { return guardedAnswerAfter(91s, 42); });
    // One millisecond short of 90 seconds nothing may have happened yet, and the next millisecond
    // must trigger the time-out. The two steps pin the limit exactly.
    clock->advance(89999ms);
    EXPECT_FALSE(running.finished());
    EXPECT_TRUE(shownSnackBarText().isEmpty());
    clock->advance(1ms);
    ASSERT_TRUE(running.finished());
    // The value is itself an optional: the task did finish with a value, and that value is empty.
    EXPECT_EQ(*running.outcome->value, std::nullopt);
    EXPECT_EQ(busyCalls, (std::vector<bool>{true, false}));
    // A missing translation could give empty text, and the comparison below would then also pass
    // with no message shown.
    EXPECT_FALSE(LabelTranslation::translate(QStringLiteral("operation_timeout")).isEmpty());
    EXPECT_EQ(shownSnackBarText(), LabelTranslation::translate(QStringLiteral("operation_timeout")));
    EXPECT_EQ(AppSnackBar::instance().currentView()->property("snackType").toInt(), int(AppSnackBarType::Alert));

    // The answer at 91 s changes nothing and opens no dialog.
    clock->advance(1s);
    EXPECT_EQ(busyCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AppErrorHandler::instance().isDialogOpen());
    EXPECT_TRUE(log.lines().isEmpty());
    clock->advance(5s); // the snack bar goes
}

TEST_F(GuardedOperationTest, WithoutARootViewTheTimeOutIsSilentAndTheBusyStateStillEnds)
{
    DebugLogCapture log;
    auto running = start([] { return guardedAnswerAfter(120s, 1); });
    clock->advance(90s);
    ASSERT_TRUE(running.finished());
    EXPECT_EQ(*running.outcome->value, std::nullopt);
    EXPECT_EQ(busyCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(AppSnackBar::instance().currentView(), nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
    // Takes the clock to 120 seconds, where the operation's own sleep ends, so it does not outlive
    // the test still waiting.
    clock->advance(30s);
}

TEST_F(GuardedOperationTest, AFailureGoesToTheErrorDialogOnce)
{
    DebugLogCapture log;
    auto running = start(&guardedFailAtOnce);
    // No clock time is involved, so the loop gives the event queue a few turns. The bound of five
    // makes a hang a failed assertion and not an endless loop.
    for (int turn = 0; turn < 5 && !running.finished(); ++turn)
        QCoreApplication::processEvents();
    ASSERT_TRUE(running.finished());
    EXPECT_FALSE(running.outcome->failure) << "the caller never sees the operation's failure";
    EXPECT_EQ(*running.outcome->value, std::nullopt);
    EXPECT_EQ(busyCalls, (std::vector<bool>{true, false}));
    // Without a root view the dialog's text goes to the debug log.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("report query failed")});
}

TEST_F(GuardedOperationTest, OnARootViewTheFailureWaitsForItsDialogToClose)
{
    showRootView();
    rootView.window->show();
    auto running = start(&guardedFailAtOnce);
    // The dialog is built by the real event loop, so this waits in real time, for at most five
    // seconds, while the virtual clock stands still.
    ASSERT_TRUE(QTest::qWaitFor([] { return AppErrorHandler::instance().isDialogOpen(); }, 5000));
    const QList<QObject *> dialogs = rootView.root->findChildren<QObject *>(QStringLiteral("appErrorDialog"));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.first()->property("message").toString(), "report query failed");
    EXPECT_EQ(busyCalls, std::vector<bool>{true}) << "busy until the dialog has closed";
    EXPECT_FALSE(running.finished());
    // Closing the dialog is what lets the guarded call go on: only after it do the result and the
    // final busy call arrive.
    QMetaObject::invokeMethod(dialogs.first(), "close");
    ASSERT_TRUE(QTest::qWaitFor([&running] { return running.finished(); }, 5000));
    EXPECT_EQ(*running.outcome->value, std::nullopt);
    EXPECT_EQ(busyCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AppErrorHandler::instance().isDialogOpen());
}

TEST_F(GuardedOperationTest, AFailureOfTheDialogItselfEndsTheBusyStateAndIsPassedOn)
{
    // Shown in a window, but not made by a QML engine: the dialog cannot be made over it.
    QQuickWindow bareWindow;
    // The item is declared after the window, so it is destroyed first. setParentItem() sets only
    // the visual parent and hands over no ownership.
    QQuickItem bareRoot;
    bareRoot.setParentItem(bareWindow.contentItem());
    NavigationService::instance().setNavigator(&bareRoot);
    auto running = start(&guardedFailAtOnce);
    for (int turn = 0; turn < 5 && !running.finished(); ++turn)
        QCoreApplication::processEvents();
    // The navigator points at a local item, so it is cleared before the assertion, which could
    // leave the test early.
    NavigationService::instance().setNavigator(nullptr);
    ASSERT_TRUE(running.finished());
    // Unlike the operation's own failure, an error raised while showing the dialog does reach the
    // caller, and busy must still end.
    EXPECT_TRUE(running.outcome->failure);
    EXPECT_EQ(busyCalls, (std::vector<bool>{true, false}));
}

TEST_F(GuardedOperationTest, AnOperationWithoutAValueAnswersTrue)
{
    // Declared before the task, so the vector outlives the callback that refers to it.
    std::vector<bool> calls;
    TimedTask<GuardedOperation::Result<void>> running(GuardedOperation::run<void>(
        []() -> QCoro::Task<void> {
            auto waiting = Clock::instance().sleep(1s);
            co_await waiting;
        },
        [&calls](bool busy) { calls.push_back(busy); }));
    clock->advance(1s);
    ASSERT_TRUE(running.finished());
    // With no value to return, true stands for completion, which keeps it apart from the empty
    // result of a time-out or a failure.
    EXPECT_EQ(*running.outcome->value, std::optional<bool>(true));
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}
