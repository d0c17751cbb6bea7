#include "features/settings/controllers/user_form_change_password_controller.h"

#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/auth/pages/change_password/change_password_controller.h"
#include "features/auth/services/auth_screen_operations.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/errors/attempt.h"

namespace quorvalin {

namespace {

UserFormChangePasswordController::Dependencies userFormPasswordProcessDependencies()
{
    UserFormChangePasswordController::Dependencies dependencies;
    dependencies.changePassword = [](QString currentPassword, QString newPassword) {
        return AuthScreenOperations::current().changePassword(std::move(currentPassword), std::move(newPassword));
    };
    dependencies.showMessage = [](QQuickItem *view, const QString &messageKey, AppSnackBarType type) {
        AppSnackBar::instance().show(view, LabelTranslation::translate(messageKey), type);
    };
    return dependencies;
}

QCoro::Task<void> userFormRunPasswordDetached(QPointer<UserFormChangePasswordController> section, QString currentPassword,
                                              QString newPassword)
{
    if (!section)
        co_return;
    auto submitting = section->runSubmit(true, std::move(currentPassword), std::move(newPassword));
    co_await submitting;
}

} // namespace

UserFormChangePasswordController::UserFormChangePasswordController(QObject *parent)
    : UserFormChangePasswordController(userFormPasswordProcessDependencies(), parent)
{
}

UserFormChangePasswordController::UserFormChangePasswordController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
}

void UserFormChangePasswordController::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

bool UserFormChangePasswordController::canSubmit(const QString &currentPassword, const QString &newPassword, const QString &confirmation)
{
    return ChangePasswordController::canSubmit(currentPassword, newPassword, confirmation);
}

QString UserFormChangePasswordController::failureMessageKey(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException &error) {
        if (error.code() == QLatin1String(AuthException::kWrongPassword) || error.code() == QLatin1String(AuthException::kInvalidCredential))
            return QStringLiteral("change_password_error_wrong_current");
        if (error.code() == QLatin1String(AuthException::kWeakPassword))
            return QStringLiteral("password_min_length");
        return QStringLiteral("change_password_error_generic");
    } catch (...) {
        // A missing session and every other failure: the user can only try again.
        return QStringLiteral("change_password_error_generic");
    }
}

void UserFormChangePasswordController::submit(bool formValid, const QString &currentPassword, const QString &newPassword)
{
    if (m_busy || !formValid)
        return;
    DetachedTask::start(userFormRunPasswordDetached(QPointer<UserFormChangePasswordController>(this), currentPassword, newPassword));
}

QCoro::Task<bool> UserFormChangePasswordController::runSubmit(bool formValid, QString currentPassword, QString newPassword)
{
    if (m_busy || !formValid)
        co_return false;
    const QPointer<UserFormChangePasswordController> self(this);
    const Dependencies dependencies = m_dependencies;
    setBusy(true);
    auto yielding = yieldToUi();
    co_await yielding;
    auto changing = attempt(dependencies.changePassword(currentPassword, newPassword));
    const Attempt<void> changed = co_await changing;
    if (self)
        self->setBusy(false);
    if (!isShown(self))
        co_return !changed.failure;
    QQuickItem *view = self->view();
    if (changed.failure) {
        dependencies.showMessage(view, failureMessageKey(changed.failure), AppSnackBarType::Alert);
        co_return false;
    }
    Q_EMIT self->succeeded();
    dependencies.showMessage(view, QStringLiteral("change_password_success"), AppSnackBarType::Info);
    co_return true;
}

void UserFormChangePasswordController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace quorvalin
