/*
 * Carries out a tap on the delete-account tile, from the member's record to the deletion and the
 * note about its outcome. activate() turns away a second tap through the busy flag and starts one
 * detached coroutine, which evaluates the eligibility, asks for the password and then calls the
 * controller. Failures with a known meaning become a snack bar on the tile, and others are
 * rethrown out of the coroutine.
 */
#include "features/account_deletion/widgets/settings_delete_account_action.h"

#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/account_deletion/controllers/account_deletion_controller.h"
#include "features/account_deletion/models/account_deletion_failed_exception.h"
#include "features/account_deletion/widgets/account_deletion_dialogs.h"
#include "features/auth/models/app_user.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_map.h"
#include "platform/errors/attempt.h"

#include <QPointer>
#include <QQuickItem>

#include <exception>
#include <optional>

namespace quorvalin {

namespace {

void showDeletionNote(QObject *tile, const QString &key, AppSnackBarType type)
{
    AppSnackBar::instance().show(tile, LabelTranslation::translate(key), type);
}

// Known outcomes become a note on the tile; anything else goes on to the error handler.
bool noteDeletionFailure(QObject *tile, const std::exception_ptr &failure)
{
    // An exception_ptr can't be inspected directly, so it is rethrown here and sorted by the
    // handlers; false leaves the reporting to the caller.
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException &) {
        showDeletionNote(tile, QStringLiteral("account_deletion_invalid_password"), AppSnackBarType::Alert);
        return true;
    } catch (const AccountDeletionFailedException &) {
        showDeletionNote(tile, QStringLiteral("account_deletion_error_generic"), AppSnackBarType::Alert);
        return true;
    } catch (...) {
        return false;
    }
}

// Holds the tile (and the action that is part of it) by guarded pointers: either may go at
// every wait, and then the work ends without touching them.
QCoro::Task<void> runAccountDeletion(QPointer<SettingsDeleteAccountAction> action, QPointer<QObject> tile, QVariantMap record)
{
    // Both lambdas refer to the coroutine's own parameters, which live in its frame and so stay
    // valid across the waits.
    const auto shown = [&] { return action && tile; };
    const auto idle = [&] {
        if (action)
            action->setBusy(false);
    };
    std::optional<AppUser> parsed;
    std::exception_ptr malformed;
    try {
        parsed = AppUser::fromJson(CloudMap::fromVariantMap(record));
    } catch (...) {
        malformed = std::current_exception();
    }
    // The busy flag is cleared before the rethrow, or the tile would refuse later taps after a
    // malformed record.
    if (malformed) {
        idle();
        std::rethrow_exception(malformed);
    }
    const AppUser member = *parsed;
    AccountDeletionController &controller = AccountDeletionController::instance();

    // attempt() hands a failure back as a value, so the guards can be checked and the flag cleared
    // before it is rethrown.
    auto evaluating = attempt(controller.evaluateEligibility(member));
    const Attempt<AccountDeletionEligibility> evaluated = co_await evaluating;
    if (!shown())
        co_return;
    if (evaluated.failure) {
        idle();
        std::rethrow_exception(evaluated.failure);
    }

    auto asking = AccountDeletionDialogs::runFlow(qobject_cast<QQuickItem *>(tile.data()), *evaluated.value);
    const std::optional<QString> password = co_await asking;
    if (!shown() || !password) {
        idle();
        co_return;
    }

    // Lets the interface have a turn before the deletion starts. The action can be dereferenced
    // here because shown() was checked with no wait in between; its stop token is triggered by its
    // destructor.
    auto painting = yieldToUi(action->stopToken());
    const bool painted = co_await painting;
    if (!painted || !shown())
        co_return;

    auto deleting = attempt(controller.deleteAccount(member.email(), *password));
    const Attempt<AccountDeletionScope> deleted = co_await deleting;
    // Unlike after the earlier waits, the failure is looked at before the tile: with the tile gone
    // there is nowhere to put a note, so the failure is rethrown instead of being lost.
    if (deleted.failure) {
        idle();
        if (!tile || !noteDeletionFailure(tile.data(), deleted.failure))
            std::rethrow_exception(deleted.failure);
        co_return;
    }
    // Done: the sign-in page replaces the settings, and the tile goes with them.
    idle();
}

} // namespace

SettingsDeleteAccountAction::SettingsDeleteAccountAction(QObject *parent) : QObject(parent) {}

SettingsDeleteAccountAction::~SettingsDeleteAccountAction()
{
    // Destroying a stop_source does not request a stop, so tokens already handed out have to be
    // told here.
    m_stop.request_stop();
}

void SettingsDeleteAccountAction::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void SettingsDeleteAccountAction::activate(QQuickItem *tile, const QVariantMap &member)
{
    if (m_busy)
        return;
    if (!AccountDeletionController::instance().isAvailable()) {
        showDeletionNote(tile, QStringLiteral("account_deletion_unavailable"), AppSnackBarType::Info);
        return;
    }
    // Must come before the start: the coroutine can end without waiting, for example on a
    // malformed record, and its setBusy(false) would otherwise be overwritten.
    setBusy(true);
    DetachedTask::start(runAccountDeletion(this, tile, member));
}

} // namespace quorvalin
