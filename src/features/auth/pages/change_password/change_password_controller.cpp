/*
 * Checks the fields of a password change and runs the change through the sign-in layer's
 * operations. The validators and canSubmit work only on the texts passed in, and neither start nor
 * submit calls them, so the host checks the form first. start launches a detached coroutine that
 * awaits submit and then emits finished once, unless the controller has been destroyed meanwhile.
 * The loading state is not stored here but read from the operations.
 */
#include "features/auth/pages/change_password/change_password_controller.h"

#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/services/auth_screen_operations.h"
#include "features/auth/utils/password_validator.h"
#include "platform/errors/attempt.h"
#include "platform/errors/coded_exception.h"

#include <QPointer>

namespace quorvalin {

namespace {

// Takes the texts by value, because the coroutine can outlive the references given to start.
QCoro::Task<void> runPasswordChange(QPointer<ChangePasswordController> controller, QString currentPassword,
                                    QString newPassword)
{
    auto changing = attempt(controller->submit(currentPassword, newPassword));
    const Attempt<void> changed = co_await changing;
    // The controller may be deleted during the wait; the QPointer is then null and there is nobody
    // to report to.
    if (!controller)
        co_return;
    if (!changed.failure) {
        Q_EMIT controller->finished(true, QString());
        co_return;
    }
    Q_EMIT controller->finished(false, codeOf(changed.failure).value_or(QStringLiteral("unknown")));
}

} // namespace

ChangePasswordController::ChangePasswordController(QObject *parent) : QObject(parent)
{
    // Forwards the signal, so a QML binding on isLoading is evaluated again although this object
    // keeps no flag of its own.
    connect(&AuthController::instance(), &AuthController::isLoadingChanged, this, &ChangePasswordController::isLoadingChanged);
}

QString ChangePasswordController::validateCurrentPassword(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("required_field") : QString();
}

QString ChangePasswordController::validateNewPassword(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("required_field");
    if (text.size() < PasswordValidator::kMinimumLength)
        return QStringLiteral("password_min_length");
    return {};
}

QString ChangePasswordController::validateConfirmPassword(const QString &newPassword, const QString &confirmation)
{
    if (confirmation.isEmpty())
        return QStringLiteral("required_field");
    if (!PasswordValidator::confirmationMatches(confirmation, newPassword))
        return QStringLiteral("password_mismatch");
    return {};
}

bool ChangePasswordController::canSubmit(const QString &currentPassword, const QString &newPassword,
                                         const QString &confirmation)
{
    // Only here is the new password compared with the current one. No validator has a key for that
    // case, so three fields that each validate can still be refused.
    return !currentPassword.isEmpty() && newPassword.size() >= PasswordValidator::kMinimumLength &&
           PasswordValidator::confirmationMatches(confirmation, newPassword) && newPassword != currentPassword;
}

bool ChangePasswordController::isLoading() const
{
    return AuthScreenOperations::current().isLoading();
}

QCoro::Task<void> ChangePasswordController::submit(QString currentPassword, QString newPassword)
{
    auto changing = AuthScreenOperations::current().changePassword(currentPassword, newPassword);
    co_await changing;
}

void ChangePasswordController::start(const QString &currentPassword, const QString &newPassword)
{
    DetachedTask::start(runPasswordChange(QPointer<ChangePasswordController>(this), currentPassword, newPassword));
}

} // namespace quorvalin
