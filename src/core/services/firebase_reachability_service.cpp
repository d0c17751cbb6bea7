/*
 * Finds out whether the cloud database's server answers by probing it under a time limit, several
 * times if needed. isReachable() first enables the database's network, then alternates probeOnce()
 * with a pause and another enabling until a probe succeeds or the attempts are used up. Failures
 * of these steps become log lines rather than exceptions, and a refusal by the server counts as
 * reachable. The database is looked up anew for each step, so a source given to
 * setDatabaseSource() takes effect at the next lookup.
 */
#include "core/services/firebase_reachability_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "platform/clock/clock.h"
#include "platform/clock/time_limit.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

namespace quorvalin::FirebaseReachabilityService {

namespace {

DatabaseSource &databaseSource()
{
    static DatabaseSource source;
    return source;
}

std::shared_ptr<CloudDatabase> probedDatabase()
{
    const DatabaseSource &source = databaseSource();
    return source ? source() : FirebaseBootstrap::requireDatabase();
}

QCoro::Task<void> enableNetworkOf(std::shared_ptr<CloudDatabase> database)
{
    // The pointer parameter lives in the coroutine frame and keeps the database alive until
    // enabling has ended.
    auto enabling = database->enableNetwork();
    co_await enabling;
}

QCoro::Task<void> ensureFirestoreNetworkEnabled()
{
    std::exception_ptr failure;
    try {
        // probedDatabase() can throw before attempt() has a task to wrap, hence the outer try as
        // well; both routes end in the same failure variable.
        auto enabling = attempt(enableNetworkOf(probedDatabase()));
        const Attempt<void> enabled = co_await enabling;
        failure = enabled.failure;
    } catch (...) {
        failure = std::current_exception();
    }
    // The probe that follows tells whether the server answers; this step only logs.
    if (failure)
        qDebug().noquote() << "Firestore enableNetwork failed: " + failureText(failure);
}

QCoro::Task<void> probeDatabase()
{
    std::shared_ptr<CloudDatabase> database = probedDatabase();
    auto probing = database->probeReachability();
    co_await probing;
}

QCoro::Task<bool> probeOnce()
{
    // The optional tells the endings apart: a value means the probe finished within 6 s, an empty
    // one that time ran out.
    auto limited = attempt(withTimeLimit(probeDatabase(), kProbeTimeLimit));
    const Attempt<std::optional<bool>> outcome = co_await limited;
    if (outcome.failure) {
        // A failure with a cloud code is judged by that code: "permission-denied" gives true,
        // "unavailable" gives false.
        if (const std::optional<QString> code = cloudErrorCodeOf(outcome.failure)) {
            qDebug().noquote() << "Firestore reachability probe: " + *code;
            co_return isFirebaseResponseReachable(*code);
        }
        qDebug().noquote() << "Firestore reachability probe failed: " + failureText(outcome.failure);
        co_return false;
    }
    if (!outcome.value->has_value()) {
        qDebug().noquote() << "Firestore reachability probe timed out.";
        co_return false;
    }
    co_return true;
}

} // namespace

void setDatabaseSource(DatabaseSource source)
{
    databaseSource() = std::move(source);
}

bool isFirebaseResponseReachable(const QString &code)
{
    return code == QLatin1String("permission-denied") || code == QLatin1String("unauthenticated");
}

QCoro::Task<bool> isReachable(int maxAttempts)
{
    if (!FirebaseBootstrap::isCloudAvailable())
        co_return true;
    auto enabling = ensureFirestoreNetworkEnabled();
    co_await enabling;
    for (int attemptNumber = 1; attemptNumber <= maxAttempts; ++attemptNumber) {
        auto probing = probeOnce();
        if (co_await probing)
            co_return true;
        // No pause follows the last attempt. Three attempts that all time out take 3 x 6 s plus 2
        // x 500 ms, so 19 s besides the enabling.
        if (attemptNumber < maxAttempts) {
            auto pausing = Clock::instance().sleep(kAttemptPause);
            co_await pausing;
            auto enablingAgain = ensureFirestoreNetworkEnabled();
            co_await enablingAgain;
        }
    }
    co_return false;
}

} // namespace quorvalin::FirebaseReachabilityService
