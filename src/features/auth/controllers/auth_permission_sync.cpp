// AuthController: keeping the signed-in member's record current, and the password change.

#include "features/auth/controllers/auth_controller.h"

#include "core/stores/app_settings.h"
#include "features/auth/models/auth_exceptions.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/auth_service.h"
#include "platform/errors/attempt.h"

#include <vector>

namespace quorvalin {

// Reads the full user list and looks for the signed-in member by id. A member missing from the
// list leaves the session as it was, with no error.
QCoro::Task<void> AuthController::refreshCurrentUserProfile()
{
    const std::optional<AppUser> member = currentUser();
    if (!member)
        co_return;
    auto reading = users().getUsers();
    const std::vector<AppUser> members = co_await reading;
    for (const AppUser &candidate : members) {
        if (candidate.id() == member->id()) {
            const AppUser found = candidate;
            // The list was read across a suspension, so syncCurrentUser compares ids once more
            // before it replaces anything.
            auto syncing = syncCurrentUser(found);
            co_await syncing;
            co_return;
        }
    }
}

QCoro::Task<void> AuthController::syncCurrentUser(AppUser user)
{
    // A record that arrives after a sign-out or a change of member is dropped here. With member
    // A's record in hand and B signed in, nothing is written.
    const std::optional<AppUser> member = currentUser();
    if (!member || member->id() != user.id())
        co_return;
    setCurrentUser(user);
    auto flagging = settings().setIsManager(user.isManager());
    co_await flagging;
}

QCoro::Task<void> AuthController::changePassword(QString currentPassword, QString newPassword)
{
    if (!isCloudAvailable())
        co_return;
    const std::optional<AuthUser> account = auth().currentFirebaseUser();
    if (!account || account->email.trimmed().isEmpty())
        throw AuthSessionMissingException();
    m_isLoading = true;
    // attempt turns an exception into a value, so the loading flag is lowered before the failure
    // is thrown on to the caller.
    auto changing = attempt(changePasswordSteps(account->email, currentPassword, newPassword));
    const Attempt<void> changed = co_await changing;
    m_isLoading = false;
    if (changed.failure)
        std::rethrow_exception(changed.failure);
}

QCoro::Task<void> AuthController::changePasswordSteps(QString email, QString currentPassword, QString newPassword)
{
    // Reauthentication must come first: if it throws on the current password, updatePassword is
    // never reached.
    auto reauthenticating = auth().reauthenticateWithPassword(email, currentPassword);
    co_await reauthenticating;
    auto updating = auth().updatePassword(newPassword);
    co_await updating;
    // The temporary password is gone: the member no longer has to change it.
    const std::optional<AppUser> member = currentUser();
    if (!member || !member->mustChangePassword())
        co_return;
    const AppUser updated = member->copyWith({.mustChangePassword = false});
    // The record is stored before the session copy changes, so a failed store leaves the session
    // showing the old flag.
    auto storing = users().updateUser(updated);
    co_await storing;
    // Only when the same member is still signed in.
    const std::optional<AppUser> now = currentUser();
    if (now && now->id() == updated.id())
        setCurrentUser(updated);
}

} // namespace quorvalin
