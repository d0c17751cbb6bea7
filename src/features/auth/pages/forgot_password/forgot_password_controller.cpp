/*
 * Sends a password reset request for the page and reports the outcome as a translated message.
 * submit starts runSubmit detached; that sets busy, yields to the UI, awaits sendResetEmail and
 * emits sent or failed. After each wait it goes on only if the controller still exists and its
 * page is shown. The busy flag keeps a second request from starting while one runs.
 */
#include "features/auth/pages/forgot_password/forgot_password_controller.h"

#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/auth/models/auth_exceptions.h"
#include "features/auth/pages/login/login_form_validation.h"
#include "features/auth/services/auth_screen_operations.h"
#include "platform/errors/attempt.h"

#include <QPointer>

namespace quorvalin {

ForgotPasswordController::ForgotPasswordController(QObject *parent) : QObject(parent) {}

ForgotPasswordController::~ForgotPasswordController()
{
    // Destroying a stop_source does not request a stop, so the token held by a pending yield has
    // to be signalled here.
    m_stop.request_stop();
}

QString ForgotPasswordController::validateEmail(const QString &text)
{
    return LoginFormValidation::validateEmail(text);
}

QCoro::Task<void> ForgotPasswordController::sendResetEmail(QString email)
{
    auto sending = AuthScreenOperations::current().sendPasswordResetEmail(email);
    co_await sending;
}

QString ForgotPasswordController::failureKeyOf(const std::exception_ptr &failure)
{
    // An exception_ptr shows its type only when rethrown. The failure must not be null, so
    // runSubmit tests it before asking for the key.
    try {
        std::rethrow_exception(failure);
    } catch (const PasswordResetUnavailableException &) {
        return QStringLiteral("forgot_password_unavailable");
    } catch (...) {
        return QStringLiteral("forgot_password_error_generic");
    }
}

void ForgotPasswordController::submit(const QString &email)
{
    if (m_busy)
        return;
    DetachedTask::start(runSubmit(email));
}

QCoro::Task<void> ForgotPasswordController::runSubmit(QString email)
{
    // Checked again because runSubmit is public and can be called without submit.
    if (m_busy)
        co_return;
    // Taken before the first wait: afterwards this object may be gone, and isShown(self) must pass
    // before a member is touched.
    QPointer<ForgotPasswordController> self(this);
    setBusy(true);
    auto yielding = yieldToUi(m_stop.get_token());
    const bool yielded = co_await yielding;
    if (!yielded || !isShown(self))
        co_return;
    auto sending = attempt(sendResetEmail(email));
    const Attempt<void> sentResult = co_await sending;
    if (!isShown(self))
        co_return;
    // Cleared before the signals, so a handler of failed can submit again at once.
    setBusy(false);
    if (sentResult.failure)
        Q_EMIT failed(LabelTranslation::translate(failureKeyOf(sentResult.failure)));
    else
        Q_EMIT sent(LabelTranslation::translate(QStringLiteral("forgot_password_success")));
}

void ForgotPasswordController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void ForgotPasswordController::setPageShown(bool shown)
{
    if (m_pageShown == shown)
        return;
    m_pageShown = shown;
    Q_EMIT pageShownChanged();
}

} // namespace quorvalin
