#pragma once

#include "features/gatekeeper/controllers/splash_controller.h"
#include "platform/clock/clock.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace quorvalin::test {

// The services the splash works with, as fakes on virtual time that log what was asked of them.
struct SplashBootFakes {
    // The start-up check: answers `checkResult` after `checkDuration`, or throws.
    std::chrono::milliseconds checkDuration{0};
    // Read when the check ends, not when it starts, so a change during the delay still counts.
    ConnectivityCheckResult checkResult = ConnectivityCheckResult::passed();
    // Takes precedence over checkResult; the exception comes after the delay.
    bool checkThrows = false;
    std::chrono::milliseconds networkWait{0};
    // Total time from the start of the sign-in, with the reports included and not added on top.
    std::chrono::milliseconds authDuration{0};
    bool authThrows = false;
    // Progress keys the sign-in initialisation reports, each at its time after it started.
    std::vector<std::pair<std::chrono::milliseconds, QString>> authReports;
    bool cloudAvailable = true;
    bool signedIn = false;
    // An empty string is a pending verification without a known address, which differs from no
    // value.
    std::optional<QString> pendingEmail;

    // Checks, network waits and visibility changes are not logged here; they have fields of their
    // own, so a blocked run can be expected to leave this empty.
    QStringList log;
    int checks = 0;
    int networkWaits = 0;
    // No value until the splash first reports its visibility.
    std::optional<bool> splashVisible;
    SplashController::StatusListener listener;

    // The callbacks read the fields at the time of the call, so a test may change them after the
    // controller was built.
    SplashController::Collaborators collaborators()
    {
        SplashController::Collaborators c;
        c.checkForStartup = [this] { return check(); };
        c.cacheVerifiedAccess = [this] { log.append(QStringLiteral("cacheVerifiedAccess")); };
        c.setSplashVisible = [this](bool visible) { splashVisible = visible; };
        c.waitForDeviceNetworkReady = [this] { return waitForNetwork(); };
        c.bindExchangeRates = [this] { return bindRates(); };
        c.bindSession = [this] { log.append(QStringLiteral("bindSession")); };
        c.authInitialize = [this] { return initialize(); };
        c.isSignedIn = [this] { return signedIn; };
        c.pendingVerificationEmail = [this] { return pendingEmail; };
        c.isCloudAvailable = [this] { return cloudAvailable; };
        c.scheduleGuestBoot = [this](bool refresh) {
            log.append(refresh ? QStringLiteral("guestBoot:rates") : QStringLiteral("guestBoot"));
        };
        c.setStatusListener = [this](SplashController::StatusListener l) { listener = std::move(l); };
        return c;
    }

    QCoro::Task<ConnectivityCheckResult> check()
    {
        ++checks;
        // Without a delay the coroutine finishes inside the call and needs no clock movement.
        if (checkDuration.count() > 0) {
            auto waiting = Clock::instance().sleep(checkDuration);
            co_await waiting;
        }
        if (checkThrows)
            throw std::runtime_error("resolver crashed");
        co_return checkResult;
    }

    QCoro::Task<bool> waitForNetwork()
    {
        ++networkWaits;
        if (networkWait.count() > 0) {
            auto waiting = Clock::instance().sleep(networkWait);
            co_await waiting;
        }
        // The answer is that no network came up, whatever the delay.
        co_return false;
    }

    QCoro::Task<void> bindRates()
    {
        log.append(QStringLiteral("bindRates"));
        co_return;
    }

    QCoro::Task<void> initialize()
    {
        log.append(QStringLiteral("authInitialize"));
        std::chrono::milliseconds at{0};
        // Times are counted from the start and should ascend. Reports at 0, 200 and 400 ms with a
        // duration of 600 ms give no wait and then three waits of 200 ms.
        for (const auto &[time, key] : authReports) {
            if (time > at) {
                auto waiting = Clock::instance().sleep(time - at);
                co_await waiting;
                at = time;
            }
            // Looked up for each report, because the controller installs and removes the listener
            // while the sign-in runs. A report without a listener is lost.
            if (listener)
                listener(key);
        }
        // If the last report lies beyond authDuration, the sign-in ends with that report.
        if (authDuration > at) {
            auto waiting = Clock::instance().sleep(authDuration - at);
            co_await waiting;
        }
        if (authThrows)
            throw std::runtime_error("cold start failed");
        // Written only on success, so a failed sign-in leaves authInitialize without its
        // counterpart.
        log.append(QStringLiteral("authInitialized"));
    }
};

} // namespace quorvalin::test
