#pragma once

#include "features/auth/models/app_user.h"
#include "features/auth/models/auth_post_gate_work.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

class AuthPostGateSteps;

// Runs the work a signed-in session needs once the first screen is on display (session binding,
// notification inbox, organisation settings, version bookkeeping and gate, exchange rates,
// connectivity), so that the sign-in page and the splash answer at once. One job runs at a
// time and at most one waits; each step yields to the UI first, and a reset (the session was
// cleared) stops the running job at its next step.
class AuthPostGateController {
public:
    // What the jobs work with; empty members take the process-wide ones.
    struct Collaborators {
        // The signed-in member, read afresh between steps.
        std::function<std::optional<AppUser>()> currentUser;
        std::function<QCoro::Task<bool>(QString uid)> validateSession;
        std::function<QCoro::Task<void>(QString uid)> claimSession;
        std::function<QCoro::Task<void>()> signOutFromRemoteSessionRevocation;
        std::function<QCoro::Task<void>()> loadDeferredOrganizationSettings;
        std::function<bool()> isCloudAvailable;
        std::function<bool(const AppUser &)> isRootUser;
        AuthPostGateSteps *steps = nullptr;
    };

    static AuthPostGateController &instance();
    // Puts a fresh process-wide controller in place (tests).
    static void resetInstanceForTests();

    AuthPostGateController();
    explicit AuthPostGateController(Collaborators collaborators);
    AuthPostGateController(const AuthPostGateController &) = delete;
    AuthPostGateController &operator=(const AuthPostGateController &) = delete;

    // Each replaces the waiting job; a running one goes on.
    void scheduleGuestBoot(bool refreshExchangeRates = false);
    void scheduleColdStartRestore(const QString &uid);
    void scheduleFreshSignIn(const QString &uid);
    // Starts the waiting job, if any and none runs, without waiting for it.
    void startScheduled();
    // Abandons the waiting job and stops the running one at its next step.
    void reset();

    const std::optional<AuthPostGateWork> &pendingWork() const { return m_pendingWork; }
    bool isRunning() const { return m_isRunning; }
    const std::optional<QString> &completedUid() const { return m_completedUid; }
    quint64 generation() const { return m_generation; }

private:
    using Action = std::function<QCoro::Task<void>()>;
    using Question = std::function<QCoro::Task<bool>()>;

    void schedule(AuthPostGateWork work);
    QCoro::Task<void> runScheduled();
    QCoro::Task<void> runJob(AuthPostGateWork work, quint64 generation);
    QCoro::Task<void> runAuthenticatedWork(QString uid, quint64 generation, AuthPostGateWork work);
    QCoro::Task<void> runConnectivityWork(quint64 generation, AuthPostGateWork work);
    // Runs the action between two yields to the UI while the generation stays; false when it
    // changed and the action did not run. An unset action is skipped.
    QCoro::Task<bool> runDeferredStep(quint64 generation, Action action);
    // The same for a step with an answer; nothing when it did not run.
    QCoro::Task<std::optional<bool>> runDeferredQuestion(quint64 generation, Question question);
    QCoro::Task<bool> bootstrapSession(QString uid, quint64 generation, AuthSessionBootstrapMode mode);
    bool hasMember() const;
    void reportFailure(const std::exception_ptr &failure) const;

    Collaborators m_collaborators;
    AuthPostGateSteps &m_steps;
    std::optional<AuthPostGateWork> m_pendingWork;
    quint64 m_generation = 0;
    bool m_isRunning = false;
    std::optional<QString> m_completedUid;
};

} // namespace quorvalin
