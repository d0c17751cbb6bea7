/*
 * Runs the sign-in as one coroutine: it yields to the interface, checks connectivity, signs in and
 * reports the outcome by a signal. A failure travels as an exception_ptr, from the check or from
 * the sign-in, to LoginFailureMessage, which decides between an error text and the verification
 * page. The coroutine may outlive the controller, so after each wait in runSignIn isShown comes
 * before any use of a member. The signingIn flag guards against a second run and is cleared before
 * the closing signal.
 */
#include "features/auth/pages/login/login_controller.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/services/app_task_service.h"
#include "core/utils/detached_task.h"
#include "core/utils/ui_yield.h"
#include "features/auth/pages/login/login_failure_message.h"
#include "features/auth/services/auth_screen_operations.h"
#include "platform/errors/attempt.h"

#include <QDebug>
#include <QPointer>

namespace quorvalin {

namespace {

// An exception_ptr does not tell its type, so the failure is rethrown and caught here. It must
// hold an exception: rethrowing a null pointer is undefined.
bool isConnectivityBlock(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FirebaseConnectivityBlockedException &) {
        return true;
    } catch (...) {
        return false; // every other failure gets its message
    }
}

QCoro::Task<void> moveTaskToBackgroundQuietly()
{
    auto moving = AppTaskService::moveTaskToBackground();
    // Refused or not possible (the desktop): the page simply stays.
    co_await moving;
}

} // namespace

LoginController::LoginController(QObject *parent) : QObject(parent) {}

LoginController::~LoginController()
{
    m_stop.request_stop();
}

bool LoginController::cloudAvailable() const
{
    return AuthScreenOperations::current().isCloudAvailable();
}

void LoginController::startPage()
{
    const AuthScreenOperations &operations = AuthScreenOperations::current();
    if (operations.isLoading())
        operations.clearLoading();
    operations.startScheduledPostSignInWork();
}

void LoginController::signIn(const QString &email, const QString &password)
{
    if (m_signingIn)
        return;
    DetachedTask::start(runSignIn(email, password));
}

void LoginController::moveToBackground()
{
    DetachedTask::start(moveTaskToBackgroundQuietly());
}

void LoginController::setSigningIn(bool signingIn)
{
    if (m_signingIn == signingIn)
        return;
    m_signingIn = signingIn;
    Q_EMIT signingInChanged();
}

// The texts are taken by value: the coroutine frame keeps its own copies, while the references
// passed to signIn may end at the first wait.
QCoro::Task<void> LoginController::runSignIn(QString email, QString password)
{
    if (m_signingIn)
        co_return;
    QPointer<LoginController> self(this);
    // Set before the first wait; a QCoro task runs at once up to there, so a second signIn call
    // already finds the flag on.
    setSigningIn(true);
    auto yielding = yieldToUi(m_stop.get_token());
    const bool yielded = co_await yielding;
    if (!yielded || !isShown(self))
        co_return;

    // Copies: a test may put other operations in place while this sign-in waits.
    const AuthScreenOperations operations = AuthScreenOperations::current();
    std::exception_ptr failure;
    auto checking = attempt(operations.requireConnectivity());
    const Attempt<void> checked = co_await checking;
    if (!isShown(self))
        co_return;
    if (checked.failure) {
        if (isConnectivityBlock(checked.failure)) {
            // The connectivity overlay tells the user.
            setSigningIn(false);
            co_return;
        }
        // The sign-in is then not tried; the failed check gets its message from the same mapping
        // as a failed sign-in.
        failure = checked.failure;
    } else {
        auto signingIn = attempt(operations.signIn(email, password));
        const Attempt<void> signedIn = co_await signingIn;
        if (!isShown(self))
            co_return;
        failure = signedIn.failure;
    }

    if (!failure) {
        // signingIn stays on during this wait, so no second sign-in can start between success and
        // the signal.
        auto detaching = detachActiveTextInput();
        co_await detaching;
        if (!isShown(self))
            co_return;
        setSigningIn(false);
        // The page replaces every route by the shell here: touch nothing of it afterwards.
        Q_EMIT signedIn();
        // Uses the copy in the coroutine frame, which stays valid even when a handler of signedIn
        // has destroyed the controller.
        operations.startScheduledPostSignInWork();
        co_return;
    }

    const LoginFailureMessage message = LoginFailureMessage::of(failure);
    if (!message.debugLogLine.isEmpty())
        qDebug().noquote() << message.debugLogLine;
    if (message.opensEmailVerification) {
        auto detaching = detachActiveTextInput();
        co_await detaching;
        if (!isShown(self))
            co_return;
        setSigningIn(false);
        Q_EMIT emailVerificationRequired(email.trimmed());
        co_return;
    }
    setSigningIn(false);
    Q_EMIT failed(message.text());
}

void LoginController::setPageShown(bool shown)
{
    if (m_pageShown == shown)
        return;
    m_pageShown = shown;
    Q_EMIT pageShownChanged();
}

} // namespace quorvalin
