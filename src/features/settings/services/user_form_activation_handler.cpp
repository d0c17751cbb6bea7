/*
 * Runs the access switch of the user form: reads the flag to show, decides who may change it, and
 * carries a requested change through confirmation, one yield to the UI, the service call and the
 * final message. What the form contributes comes as functions in the context, and its visibility
 * is asked after the confirmation and after the change, since it may have closed during either
 * wait. Policy refusals become alerts; other exceptions are rethrown.
 */
#include "features/settings/services/user_form_activation_handler.h"

#include "core/utils/ui_yield.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/repositories/global_user_repository.h"
#include "features/settings/models/user_edit_policy_exception.h"
#include "features/settings/services/user_activation_service.h"
#include "platform/errors/attempt.h"

#include <QHash>
#include <QStringList>

namespace quorvalin::UserFormActivationHandler {

namespace {

// Rethrowing is how the concrete type behind an exception_ptr is recovered; the pointer must not
// be null, as rethrow_exception requires.
std::optional<UserEditBlockReason> activationRefusalOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UserEditPolicyException &refused) {
        return refused.reason();
    } catch (...) {
        return std::nullopt; // not a refusal: the caller passes it on
    }
}

} // namespace

QCoro::Task<bool> loadIsActive(GlobalUserRepository *globalUsers, AppUser user)
{
    if (!globalUsers)
        co_return true;
    auto reading = globalUsers->getActiveStatusByAuthUids(QStringList{user.id()});
    const QHash<QString, bool> states = co_await reading;
    // The result is looked up by the trimmed id, and a member absent from it counts as active.
    const bool active = states.value(user.id().trimmed(), true);
    co_return active;
}

bool canChangeActivation(const std::optional<AppUser> &actor, const std::optional<AppUser> &edited)
{
    return actor && edited && UserEditPolicy::canRevokeSession(actor, *edited);
}

Confirmation confirmationFor(bool activating)
{
    if (activating)
        return {true, QStringLiteral("user_activation_activate_title"), QStringLiteral("user_activation_activate_confirm"),
                QStringLiteral("user_activation_activate_action")};
    return {false, QStringLiteral("user_activation_deactivate_title"), QStringLiteral("user_activation_deactivate_confirm"),
            QStringLiteral("user_activation_deactivate_action")};
}

QCoro::Task<std::optional<bool>> setActivation(std::shared_ptr<UserActivationService> service, Context context, bool shown,
                                               std::optional<AppUser> actor, bool requested, AppUser edited)
{
    // Asking for the state already shown, such as on while on, ends here without a dialog.
    if (requested == shown)
        co_return std::nullopt;
    auto asking = context.confirm(confirmationFor(requested));
    const bool confirmed = co_await asking;
    if (!confirmed || !context.isShown())
        co_return std::nullopt;
    auto yielding = yieldToUi();
    co_await yielding;
    auto changing = attempt(service->setActivationStatus(actor, requested, edited));
    const Attempt<void> changed = co_await changing;
    if (changed.failure) {
        const std::optional<UserEditBlockReason> reason = activationRefusalOf(changed.failure);
        if (!reason)
            std::rethrow_exception(changed.failure);
        context.showMessage(userEditBlockReasonMessageKey(*reason), AppSnackBarType::Alert);
        co_return std::nullopt;
    }
    if (context.changed)
        context.changed();
    // An empty result here does not mean unchanged: the flag is stored and only the haptic and the
    // message are dropped.
    if (!context.isShown())
        co_return std::nullopt;
    if (context.successHaptic) {
        auto buzzing = context.successHaptic();
        co_await buzzing;
    }
    context.showMessage(requested ? QStringLiteral("user_activation_activated") : QStringLiteral("user_activation_deactivated"),
                        AppSnackBarType::Info);
    co_return requested;
}

} // namespace quorvalin::UserFormActivationHandler
