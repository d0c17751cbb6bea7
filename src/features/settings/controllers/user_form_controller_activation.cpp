// The member form's access switch and session card.
#include "features/settings/controllers/user_form_controller.h"

#include "common/constants/app_icons.h"
#include "common/haptics/app_haptics.h"
#include "common/widgets/app_popup_route.h"
#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firestore_scope.h"
#include "core/models/global_user.h"
#include "core/stores/app_settings.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/text_parsing_helpers.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/session_repository.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/user_profile_photo_service.h"
#include "features/auth/services/user_provisioning_service.h"
#include "features/auth/utils/password_validator.h"
#include "features/auth/utils/user_repository_policy.h"
#include "features/settings/controllers/users_controller.h"
#include "features/settings/models/user_permission_catalogue.h"
#include "features/settings/services/new_member_records.h"
#include "features/settings/services/user_activation_service.h"
#include "features/settings/services/user_form_save_handler.h"
#include "features/settings/utils/user_session_display.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <QList>

#include <utility>
#include <vector>

namespace quorvalin {

namespace {

QCoro::Task<void> userFormRunActivationDetached(QPointer<UserFormController> form, bool requested)
{
    if (!form)
        co_return;
    auto changing = form->runActivationChange(requested);
    co_await changing;
}

} // namespace

void UserFormController::changeActivation(bool requested)
{
    if (m_updatingActivation)
        return;
    DetachedTask::start(userFormRunActivationDetached(QPointer<UserFormController>(this), requested));
}

UserFormActivationHandler::Context UserFormController::activationContext()
{
    const QPointer<UserFormController> self(this);
    UserFormActivationHandler::Context context;
    context.isShown = [self] { return isShown(self); };
    context.confirm = [self, confirm = m_dependencies.confirmActivation](UserFormActivationHandler::Confirmation confirmation) {
        return confirm(self ? QPointer<QQuickItem>(self->view()) : QPointer<QQuickItem>(), std::move(confirmation));
    };
    context.showMessage = [self, show = m_dependencies.showMessage](const QString &messageKey, AppSnackBarType type) {
        show(self ? self->view() : nullptr, messageKey, type);
    };
    context.successHaptic = m_dependencies.successHaptic;
    context.changed = m_dependencies.reloadUsers;
    return context;
}

QCoro::Task<void> UserFormController::runActivationChange(bool requested)
{
    const std::optional<AppUser> signedIn = m_dependencies.currentUser();
    if (!m_editedUser || !signedIn || !canChangeActivation() || m_updatingActivation)
        co_return;
    if (!m_activationService)
        m_activationService = m_dependencies.makeActivationService();
    const QPointer<UserFormController> self(this);
    setUpdatingActivation(true);
    auto changing =
        attempt(UserFormActivationHandler::setActivation(m_activationService, activationContext(), m_isActive, signedIn, requested, *m_editedUser));
    const Attempt<std::optional<bool>> changed = co_await changing;
    if (self) {
        if (changed.value && *changed.value && isShown(self))
            self->setActive(**changed.value);
        self->setUpdatingActivation(false);
    }
    if (changed.failure)
        std::rethrow_exception(changed.failure);
}

QCoro::Task<void> UserFormController::loadActivationStatus()
{
    // Only a manager or the root user is told anybody's access state, and only they see it.
    if (!m_editedUser || !canChangeActivation())
        co_return;
    const QPointer<UserFormController> self(this);
    auto loading = UserFormActivationHandler::loadIsActive(m_dependencies.globalUserRepository(), *m_editedUser);
    const bool active = co_await loading;
    if (isShown(self))
        self->setActive(active);
}

void UserFormController::startSessionWatch()
{
    if (!m_editedUser || !canViewSession() || m_sessionWatch.isActive() || !m_presence.isShown())
        return;
    SessionRepository *sessions = m_dependencies.sessionRepository();
    if (!sessions) {
        m_sessionLoading = false;
        m_session.reset();
        Q_EMIT sessionChanged();
        return;
    }
    m_sessionLoading = true;
    Q_EMIT sessionChanged();
    const QPointer<UserFormController> self(this);
    m_sessionWatch = sessions->watchActiveSession(
        m_editedUser->id(),
        [self](const std::optional<ActiveSession> &session) {
            if (!isShown(self))
                return;
            self->m_sessionLoading = false;
            self->m_session = session;
            Q_EMIT self->sessionChanged();
        },
        [self](const CloudException &) {
            // The card shows the values of no session; the watch has ended.
            if (!isShown(self))
                return;
            self->m_sessionLoading = false;
            self->m_session.reset();
            Q_EMIT self->sessionChanged();
        });
}

void UserFormController::setActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    Q_EMIT activationChanged();
}

void UserFormController::setUpdatingActivation(bool updating)
{
    if (m_updatingActivation == updating)
        return;
    m_updatingActivation = updating;
    Q_EMIT activationChanged();
}

} // namespace quorvalin
