/*
 * Runs the cloud start once and keeps the outcome in state that the other methods read.
 * Cloud-bound code has to wait until initialize() has finished, since requireDatabase() throws
 * before that.
 */
#include "core/firebase/firebase_bootstrap.h"

#include "platform/clock/time_limit.h"
#include "platform/cloud/cloud_service.h"
#include "platform/errors/state_error.h"

#include <QDebug>

namespace quorvalin {

namespace {

struct BootstrapState {
    bool attempted = false;
    bool cloudAvailable = false;
};

BootstrapState &bootstrapState()
{
    static BootstrapState state;
    return state;
}

} // namespace

QCoro::Task<void> FirebaseBootstrap::initialize()
{
    auto initializing = initialize([]() -> QCoro::Task<bool> { return CloudService::instance().start(); });
    co_await initializing;
}

QCoro::Task<void> FirebaseBootstrap::initialize(CloudStart start)
{
    BootstrapState &state = bootstrapState();
    // A start that failed or ran out of time is not tried again in this process.
    if (state.cloudAvailable || state.attempted)
        co_return;
    // Set before the first co_await, so a second call during a running start does not start the
    // layer again. That call returns at once, while the flag may still be off.
    state.attempted = true;
    std::optional<bool> started;
    try {
        auto starting = withTimeLimit(start(), kStartTimeLimit);
        started = co_await starting;
    } catch (const std::exception &error) {
        qDebug().noquote() << "Cloud start failed:" << error.what();
        co_return;
    }
    // No value means the time limit ran out; a value of false means the layer answered in time but
    // did not start.
    if (!started) {
        qDebug().noquote() << kTimedOutLine;
        co_return;
    }
    if (!*started) {
        // The cloud layer has written its own line saying why.
        co_return;
    }
    state.cloudAvailable = true;
}

bool FirebaseBootstrap::isCloudAvailable()
{
    return bootstrapState().cloudAvailable;
}

std::shared_ptr<CloudDatabase> FirebaseBootstrap::requireDatabase()
{
    // The flag is checked before the service is asked, so a database that opens after the time
    // limit is not handed out.
    std::shared_ptr<CloudDatabase> database = isCloudAvailable() ? CloudService::instance().database() : nullptr;
    if (!database)
        throw StateError(kNotInitializedMessage);
    return database;
}

void FirebaseBootstrap::resetForTests()
{
    bootstrapState() = BootstrapState{};
}

} // namespace quorvalin
