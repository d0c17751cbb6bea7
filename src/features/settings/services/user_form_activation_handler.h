#pragma once

#include "core/utils/app_snack_bar_type.h"
#include "features/auth/models/app_user.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class GlobalUserRepository;
class UserActivationService;

// The account-access switch of the user form: the state it shows, who may use it, and a change
// with its confirmation and messages.
namespace UserFormActivationHandler {

// The confirmation asked before a change.
struct Confirmation {
    bool activating = false;
    QString titleKey = {};
    QString messageKey = {};
    QString actionKey = {};
};

// What a change reports to, given by the form.
struct Context {
    // Whether the form is still shown: a change that ends after it closed reports nothing.
    std::function<bool()> isShown = {};
    // True when the user confirmed.
    std::function<QCoro::Task<bool>(Confirmation)> confirm = {};
    std::function<void(const QString &messageKey, AppSnackBarType type)> showMessage = {};
    std::function<QCoro::Task<void>()> successHaptic = {};
    // Called once the change is stored, whether or not the form is still shown.
    std::function<void()> changed = {};
};

// The member's access flag; true without a global user store (no cloud) or without an entry.
QCoro::Task<bool> loadIsActive(GlobalUserRepository *globalUsers, AppUser user);
// A manager or the root user, on somebody else who is not the root user.
bool canChangeActivation(const std::optional<AppUser> &actor, const std::optional<AppUser> &edited);
Confirmation confirmationFor(bool activating);
// The new state, or nothing: the state shown was asked for, the change was not confirmed, the
// form closed, or the change was refused (its reason is shown as an alert). Switching access off
// ends the member's session first. Errors other than a refusal pass on.
QCoro::Task<std::optional<bool>> setActivation(std::shared_ptr<UserActivationService> service, Context context, bool shown,
                                               std::optional<AppUser> actor, bool requested, AppUser edited);

} // namespace UserFormActivationHandler

} // namespace quorvalin
