/*
 * Carries out four actions as coroutines: registering, continuing after verification, resending
 * the mail and signing out. Each start method hands its coroutine to DetachedTask, and attempt
 * turns an exception of the awaited work into a value that is mapped to a translated alert. A
 * coroutine may outlive the controller, so each of the four holds a QPointer and asks isShown
 * after a wait before it touches a member or emits a signal.
 */
#include "features/auth/pages/sign_up/sign_up_controller.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/auth/pages/sign_up/sign_up_failure_messages.h"
#include "features/auth/services/auth_screen_operations.h"
#include "platform/errors/attempt.h"

#include <QPointer>

namespace quorvalin {

namespace {

// The failure must not be null, since std::rethrow_exception requires an exception; its type can
// be told only by catching it.
bool blocksConnectivity(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FirebaseConnectivityBlockedException &) {
        return true;
    } catch (...) {
        return false; // a real failure: the page reports it
    }
}

} // namespace

SignUpController::SignUpController(QObject *parent) : QObject(parent) {}

SignUpController::~SignUpController()
{
    // Reaches the first wait of runSubmit, the only one here that takes the token.
    m_stop.request_stop();
}

QCoro::Task<void> SignUpController::registerTenant(QString email, QString password)
{
    // An exception from the registration leaves through the co_await below; runSubmit catches it
    // with attempt.
    auto registering = AuthScreenOperations::current().registerNewTenant(email, password);
    co_await registering;
}

QCoro::Task<void> SignUpController::resendVerificationEmail()
{
    auto sending = AuthScreenOperations::current().sendEmailVerification();
    co_await sending;
}

void SignUpController::submit(const QString &email, const QString &password)
{
    if (m_submitting)
        return;
    DetachedTask::start(runSubmit(email, password));
}

void SignUpController::continueToApp()
{
    if (m_continuing)
        return;
    DetachedTask::start(runContinue());
}

void SignUpController::resend()
{
    if (m_resending)
        return;
    DetachedTask::start(runResend());
}

void SignUpController::signOut()
{
    DetachedTask::start(runSignOut());
}

QCoro::Task<void> SignUpController::runSubmit(QString email, QString password)
{
    // Checked here as well as in submit, because this coroutine is public and can be started
    // directly.
    if (m_submitting)
        co_return;
    QPointer<SignUpController> self(this);
    setSubmitting(true);
    auto yielding = yieldToUi(m_stop.get_token());
    const bool yielded = co_await yielding;
    if (!yielded || !isShown(self))
        co_return;

    const AuthScreenOperations operations = AuthScreenOperations::current();
    auto checking = attempt(operations.requireConnectivity());
    const Attempt<void> checked = co_await checking;
    if (!isShown(self))
        co_return;
    // A connectivity block ends the run without an alert; any other failed check skips the
    // registration and is reported like a failed one.
    if (checked.failure && blocksConnectivity(checked.failure)) {
        setSubmitting(false);
        co_return;
    }
    std::exception_ptr failure = checked.failure;
    if (!failure) {
        auto registering = attempt(registerTenant(email, password));
        const Attempt<void> registered = co_await registering;
        if (!isShown(self))
            co_return;
        failure = registered.failure;
    }
    if (failure) {
        Q_EMIT alert(LabelTranslation::translate(SignUpFailureMessages::registrationKeyOf(failure)));
        // A handler of alert may have removed the page, so it is checked again before the flag is
        // touched.
        if (isShown(self))
            setSubmitting(false);
        co_return;
    }

    const QString trimmed = email.trimmed();
    // The mark is set before registered is emitted, so the signal's receivers find it in place.
    operations.markPendingEmailVerification(trimmed);
    setSubmitting(false);
    auto detaching = detachActiveTextInput();
    co_await detaching;
    if (!isShown(self))
        co_return;
    Q_EMIT registered(trimmed);
}

QCoro::Task<void> SignUpController::runContinue()
{
    if (m_continuing)
        co_return;
    QPointer<SignUpController> self(this);
    setContinuing(true);
    const AuthScreenOperations operations = AuthScreenOperations::current();
    auto finalizing = attempt(operations.finalizeSessionAfterEmailVerification());
    const Attempt<void> finalized = co_await finalizing;
    if (!isShown(self))
        co_return;
    // Cleared before the outcome is looked at, so each way out below leaves the action ready to
    // start again.
    setContinuing(false);
    if (finalized.failure) {
        Q_EMIT alert(LabelTranslation::translate(SignUpFailureMessages::continueKeyOf(finalized.failure)));
        co_return;
    }
    // Without a current user a successful finalizing opens nothing: continued is not emitted and
    // the page stays.
    if (!operations.hasCurrentUser())
        co_return;
    auto detaching = detachActiveTextInput();
    co_await detaching;
    if (!isShown(self))
        co_return;
    Q_EMIT continued();
}

QCoro::Task<void> SignUpController::runResend()
{
    if (m_resending)
        co_return;
    QPointer<SignUpController> self(this);
    setResending(true);
    // attempt keeps a failed send from leaving the coroutine as an exception, so the flag is
    // cleared on both outcomes while the page is shown.
    auto sending = attempt(resendVerificationEmail());
    const Attempt<void> sent = co_await sending;
    if (!isShown(self))
        co_return;
    setResending(false);
    if (sent.failure)
        Q_EMIT alert(LabelTranslation::translate(QStringLiteral("verify_email_resend_error")));
    else
        Q_EMIT info(LabelTranslation::translate(QStringLiteral("verify_email_resend_success")));
}

QCoro::Task<void> SignUpController::runSignOut()
{
    QPointer<SignUpController> self(this);
    auto signingOut = attempt(AuthScreenOperations::current().signOutFromPendingEmailVerification());
    const Attempt<void> signedOut = co_await signingOut;
    // Success: the sign-out has opened the sign-in page in place of this one.
    if (signedOut.failure && isShown(self))
        Q_EMIT alert(LabelTranslation::translate(QStringLiteral("verify_email_sign_out_error")));
}

void SignUpController::setSubmitting(bool value)
{
    // Only a real change emits the signal, so bindings on submitting are not run again for the
    // same value.
    if (m_submitting == value)
        return;
    m_submitting = value;
    Q_EMIT submittingChanged();
}

void SignUpController::setContinuing(bool value)
{
    if (m_continuing == value)
        return;
    m_continuing = value;
    Q_EMIT continuingChanged();
}

void SignUpController::setResending(bool value)
{
    if (m_resending == value)
        return;
    m_resending = value;
    Q_EMIT resendingChanged();
}

void SignUpController::setPageShown(bool shown)
{
    if (m_pageShown == shown)
        return;
    m_pageShown = shown;
    Q_EMIT pageShownChanged();
}

} // namespace quorvalin
