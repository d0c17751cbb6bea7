/*
 * Follows failures into AppErrorHandler from detached work, from the installed post-sign-in hook
 * and from direct calls to present(), and checks what comes out. Without a usable root view the
 * outcome is a line in the debug log, or none when the failure is suppressed. Reported failures
 * are presented from the event loop, so those tests call settle() before reading the log, while
 * present() gives a task that test::run drives to its end. The fixture feeds the handler its own
 * session state; the last test reads the real one from SessionController.
 */
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/hooks/auth_post_gate_steps.h"
#include "core/services/navigation_service.h"
#include "core/utils/app_error_handler.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/session_controller.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <QCoreApplication>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorvalin;

namespace {

// Takes the failure by value, so the coroutine keeps its own reference to the exception across the
// pause.
QCoro::Task<void> handlerTestFailWith(std::exception_ptr failure)
{
    // The co_await is what makes this a coroutine. Without it the exception would leave the call
    // itself instead of being held in the task.
    auto pausing = Clock::instance().sleep(std::chrono::milliseconds(0));
    co_await pausing;
    std::rethrow_exception(failure);
}

// No root view: whatever the handler shows goes to the debug log.
class AppErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NavigationService::instance().setNavigator(nullptr);
        // The reader looks at the member whenever it is asked, so a test can change the session
        // after SetUp. It points into the fixture, and the handler outlives that, so TearDown has
        // to take it out again.
        handler().setSessionReaderForTests([this] { return session; });
    }
    void TearDown() override { handler().setSessionReaderForTests(nullptr); }

    static AppErrorHandler &handler() { return AppErrorHandler::instance(); }
    // Lets the queued presentations run.
    static void settle()
    {
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    }

    // Cloud on, signed in, not closing: a state in which ordinary failures are shown.
    AppErrorSuppression::SessionState session{true, true, false};
};

TEST_F(AppErrorHandlerTest, AFailureOfDetachedWorkIsPresentedAfterwards)
{
    test::DebugLogCapture log;
    auto failing = handlerTestFailWith(std::make_exception_ptr(std::runtime_error("disk full")));
    // No failure handler is given here, so the exception ends up with AppErrorHandler, which shows
    // its what() text.
    DetachedTask::start(std::move(failing));
    // Never during the report itself.
    EXPECT_TRUE(log.lines().isEmpty());
    settle();
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("disk full")});
}

TEST_F(AppErrorHandlerTest, ASuppressedFailureOfDetachedWorkLeavesNothing)
{
    test::DebugLogCapture log;
    // Signed out with the cloud on. The denied permission depends on this, as it would be shown to
    // a signed-in user; the blocked connectivity does not.
    session = {true, false, false};
    auto blocked = handlerTestFailWith(std::make_exception_ptr(FirebaseConnectivityBlockedException()));
    DetachedTask::start(std::move(blocked));
    auto denied = handlerTestFailWith(std::make_exception_ptr(CloudException::permissionDenied()));
    DetachedTask::start(std::move(denied));
    settle();
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_FALSE(handler().isDialogOpen());
}

TEST_F(AppErrorHandlerTest, TheInstalledHandlerTakesTheFailuresOfThePostSignInWork)
{
    test::DebugLogCapture log;
    AppErrorHandler::install();
    // Stops the test when the hook is empty, since the next line calls it.
    ASSERT_TRUE(AuthPostGateSteps::instance().handleUnhandledError);
    AuthPostGateSteps::instance().handleUnhandledError(std::make_exception_ptr(std::runtime_error("claim failed")));
    // Clears the process-wide hook before the loop turns. The failure has been handed over by
    // then, so its presentation still follows.
    AuthPostGateSteps::resetForTests();
    settle();
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("claim failed")});
}

TEST_F(AppErrorHandlerTest, ACallerCanHandleItsOwnDetachedFailures)
{
    test::DebugLogCapture log;
    // Starts empty, so a handler that never ran is told apart from one that found a code.
    std::optional<QString> code;
    auto failing = handlerTestFailWith(std::make_exception_ptr(CloudException::unavailable()));
    // The handler writes through a reference, so the loop must settle while code is still in
    // scope. Its presence also keeps the failure away from the log.
    DetachedTask::start(std::move(failing), [&code](std::exception_ptr failure) { code = cloudErrorCodeOf(failure); });
    settle();
    EXPECT_EQ(code, QStringLiteral("unavailable"));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(AppErrorHandlerTest, PresentWithoutARootViewOnlyLogsAndCompletes)
{
    test::DebugLogCapture log;
    auto presenting = handler().present(AppErrorReport::fromException(std::make_exception_ptr(std::runtime_error("x failed"))));
    test::run(std::move(presenting));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("x failed")});
    EXPECT_FALSE(handler().isDialogOpen());
}

TEST_F(AppErrorHandlerTest, PresentIgnoresBuildPhaseErrors)
{
    test::DebugLogCapture log;
    // A text such as "x failed" would leave a line here even without a view, so the empty log
    // shows that present() drops build-phase errors before it looks for somewhere to show them.
    auto presenting = handler().present(AppErrorReport::fromText(QStringLiteral("setState() or markNeedsBuild() called during build")));
    test::run(std::move(presenting));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(AppErrorHandlerTest, AViewThatIsNotShownIsNoRootView)
{
    test::DebugLogCapture log;
    QObject notAView;
    NavigationService::instance().setNavigator(&notAView);
    EXPECT_EQ(NavigationService::instance().mountedNavigator(), nullptr);
    auto presenting = handler().present(AppErrorReport::fromText(QStringLiteral("late")));
    test::run(std::move(presenting));
    // Taken out before the local object is destroyed, or the service would keep a pointer to it.
    NavigationService::instance().setNavigator(nullptr);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("late")});
}

TEST_F(AppErrorHandlerTest, ADialogThatCannotOpenClearsTheFlagAndPassesTheFailureOn)
{
    // Shown in a window, but not made by a QML engine: the dialog cannot be made over it.
    QQuickWindow window;
    // Declared after the window and so destroyed before it, while the content item it hangs from
    // still exists.
    QQuickItem root;
    root.setParentItem(window.contentItem());
    NavigationService::instance().setNavigator(&root);
    auto presenting = handler().present(AppErrorReport::fromText(QStringLiteral("boom")));
    // The failure to open the dialog reaches whoever awaits present(), as a StateError and not as
    // the reported text.
    EXPECT_THROW(test::run(std::move(presenting)), StateError);
    NavigationService::instance().setNavigator(nullptr);
    EXPECT_FALSE(handler().isDialogOpen());
}

TEST(AppErrorHandlerFormatTest, TheStackTraceFollowsAfterABlankLineWhenKnown)
{
    // With no stack trace the text stands alone, without a trailing blank line. A cloud failure
    // puts its code before the message, giving "not-found: offer".
    EXPECT_EQ(AppErrorHandler::format(AppErrorReport::fromException(std::make_exception_ptr(std::runtime_error("boom")))), QStringLiteral("boom"));
    EXPECT_EQ(AppErrorHandler::format(AppErrorReport::fromException(std::make_exception_ptr(CloudException::notFound("offer")))),
              QStringLiteral("not-found: offer"));
    EXPECT_EQ(AppErrorHandler::format(AppErrorReport::fromText(QStringLiteral("boom"), QStringLiteral("at a\nat b"))),
              QStringLiteral("boom\n\nat a\nat b"));
}

// The process-wide reader: a closing session keeps "permission-denied" off the screen even
// with the cloud off, where it is shown otherwise.
TEST(AppErrorHandlerSessionTest, ReadsTheSessionControllersFlags)
{
    // The controller is process-wide, so flags left by another test would change the first
    // expectation. It is reset again at the end for the same reason.
    SessionController::resetInstanceForTests();
    const AppErrorReport denied = AppErrorReport::fromException(std::make_exception_ptr(CloudException::permissionDenied()));
    EXPECT_FALSE(AppErrorSuppression::shouldSuppress(denied, AppErrorHandler::instance().sessionState()));
    SessionController::instance().beginVoluntarySignOut();
    EXPECT_TRUE(AppErrorSuppression::shouldSuppress(denied, AppErrorHandler::instance().sessionState()));
    // Ended before the revocation begins, so that the next expectation rests on the revocation
    // alone.
    SessionController::instance().endVoluntarySignOut();
    SessionController::instance().beginRemoteRevocation();
    EXPECT_TRUE(AppErrorSuppression::shouldSuppress(denied, AppErrorHandler::instance().sessionState()));
    SessionController::instance().endRemoteRevocation();
    SessionController::resetInstanceForTests();
}

} // namespace
