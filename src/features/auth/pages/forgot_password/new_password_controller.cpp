/*
 * Confirms a password reset with its code and the new password, then leads to the sign-in page. A
 * failed confirmation clears busy and emits failed with a translated message. After a success, the
 * session is signed out if it belongs to the same account, the sign-in page is opened unless it
 * already stands alone, and the success message is shown there. This page may vanish during those
 * steps, so they rely on the navigator, and completed is emitted only if the page is still shown.
 */
#include "features/auth/pages/forgot_password/new_password_controller.h"

#include "core/services/navigation_service.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/auth/pages/forgot_password/forgot_password_controller.h"
#include "features/auth/pages/login/login_page_route.h"
#include "features/auth/services/auth_screen_operations.h"
#include "platform/errors/attempt.h"

#include <QDebug>
#include <QPointer>

namespace quorvalin {

NewPasswordController::NewPasswordController(QObject *parent) : QObject(parent) {}

bool NewPasswordController::isSameAccount(const QString &resetEmail, const QString &signedInEmail)
{
    // Spaces around the texts and letter case do not count: " Ada" and "ada" match. An empty reset
    // e-mail matches nothing, so two empty texts do not lead to a sign-out.
    const QString reset = resetEmail.trimmed();
    return !reset.isEmpty() && reset.compare(signedInEmail.trimmed(), Qt::CaseInsensitive) == 0;
}

QString NewPasswordController::failureKeyOf(const std::exception_ptr &failure)
{
    // Unknown, used and expired codes alike read as the reset request's generic failure:
    // nothing was changed.
    return ForgotPasswordController::failureKeyOf(failure);
}

void NewPasswordController::submit(const QString &oobCode, const QString &newPassword, const QString &resetEmail)
{
    if (m_busy)
        return;
    DetachedTask::start(runSubmit(oobCode, newPassword, resetEmail));
}

QCoro::Task<void> NewPasswordController::runSubmit(QString oobCode, QString newPassword, QString resetEmail)
{
    if (m_busy)
        co_return;
    QPointer<NewPasswordController> self(this);
    setBusy(true);
    // One copy is kept for the whole run, so the confirmation, the e-mail lookup and the sign-out
    // go through the same operations, even after this object is gone.
    const AuthScreenOperations operations = AuthScreenOperations::current();
    auto confirming = attempt(operations.confirmPasswordReset(oobCode, newPassword));
    const Attempt<void> confirmed = co_await confirming;
    if (!isShown(self))
        co_return;
    if (confirmed.failure) {
        setBusy(false);
        Q_EMIT failed(LabelTranslation::translate(failureKeyOf(confirmed.failure)));
        co_return;
    }

    // The sign-out below replaces this page by the sign-in page: from here on the navigator is
    // what remains.
    const QPointer<QObject> navigator = NavigationService::instance().navigator();
    // A session of another account is left signed in; only the account whose password was reset is
    // signed out.
    if (isSameAccount(resetEmail, operations.signedInEmail())) {
        auto signingOut = attempt(operations.signOut());
        const Attempt<void> signedOut = co_await signingOut;
        if (signedOut.failure)
            qDebug() << "Sign-out after a password reset failed; the sign-in page opens anyway.";
    }
    // No return here, unlike after the confirmation: the navigation below has to run even when the
    // page is gone.
    if (isShown(self))
        setBusy(false);
    if (navigator) {
        // The sign-out may already have brought up the sign-in page; the test avoids opening it
        // twice.
        if (!LoginPageRoute::showsLoginAlone(navigator))
            LoginPageRoute::openReplacingAll(navigator);
        AppSnackBar::instance().show(navigator, LabelTranslation::translate(QStringLiteral("change_password_success")),
                                     AppSnackBarType::Info);
    }
    // Tested once more, because opening the sign-in page can remove this page and its controller.
    if (isShown(self))
        Q_EMIT completed();
}

void NewPasswordController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void NewPasswordController::setPageShown(bool shown)
{
    if (m_pageShown == shown)
        return;
    m_pageShown = shown;
    Q_EMIT pageShownChanged();
}

} // namespace quorvalin
