#pragma once

#include <QCoroTask>

#include <functional>

class QObject;

namespace quorvalin {

class AccountDeletionClient;

// The work of other features that a sign-in or sign-out runs at fixed points: each feature
// registers its steps at start-up. A step left unset does nothing.
class AuthSessionHooks {
public:
    using Step = std::function<QCoro::Task<void>()>;

    static AuthSessionHooks &instance();
    // Unsets every step (tests).
    static void resetForTests();

    // Push notifications: flags and listeners only; the device token stays.
    Step resetPushNotifications;
    // Removes this device's push token for the member, who is still signed in when it runs.
    Step deletePushToken;
    Step stopDesktopInbox;
    // Forgets when the cloud was last reached, so that the next cloud call checks again.
    Step forgetConnectivityVerification;

    // The list controllers, reset together.
    Step resetOffersList;
    Step resetOrdersList;
    Step resetAssemblyPlan;
    Step resetUsersAdministration;
    Step resetNotificationPreferencesSummary;

    Step stopConfiguratorTemplatesWatch;
    // Selects the shell's default tab.
    Step resetShellToDefaultTab;
    // Replaces every route of the root navigator by the sign-in page.
    std::function<QCoro::Task<void>(QObject *navigator)> openLoginPage;
    // The deletion that AuthController::deleteAccount wraps in its sign-out; the account
    // deletion feature sits above sign-in and registers it. Unset: deletion is unavailable.
    std::function<AccountDeletionClient &()> accountDeletion;
};

} // namespace quorvalin
