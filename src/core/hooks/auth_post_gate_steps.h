#pragma once

#include "features/auth/models/app_user.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

namespace quorvalin {

// The steps of the post-sign-in work that other features provide, each registered by its
// feature at start-up. A step left unset is skipped.
class AuthPostGateSteps {
public:
    using Step = std::function<QCoro::Task<void>()>;

    static AuthPostGateSteps &instance();
    // Unsets every step (tests).
    static void resetForTests();

    // Starts the desktop notification inbox of the signed-in member (with the cloud only).
    Step startDesktopInbox;
    // The minimum-version bookkeeping; the argument tells whether the member is the root user,
    // the only one for whom the remote configuration is backfilled.
    std::function<QCoro::Task<void>(bool isRootUser)> syncMinRequiredVersion;
    // The version gate: true when the member must update before working.
    std::function<QCoro::Task<bool>(std::optional<AppUser> member)> shouldBlockUser;
    // Shows the required-update dialog and waits until it closes.
    Step showUpdateRequiredDialog;
    // Shows the optional-update dialog when an update is recommended, and waits until it closes.
    Step maybeShowOptionalUpdateDialog;
    // Keeps exchange rates younger than an hour, else fetches them or falls back to stored ones.
    Step refreshExchangeRates;
    // Checks connectivity now and publishes the result; the last step of every job.
    Step checkConnectivity;
    // Opens a notification click held while navigation was not possible. Started once a member's
    // steps have all run, not awaited: the page it opens may stay open for long.
    Step replayHeldNotificationClick;
    // The application's handler of failures nobody caught; unset, a debug line says what failed.
    std::function<void(std::exception_ptr)> handleUnhandledError;
};

} // namespace quorvalin
