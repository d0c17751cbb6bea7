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
    BootstrapState &state = bootstrapState();
    if (state.cloudAvailable || state.attempted)
        co_return;
    state.attempted = true;
    CloudService &service = CloudService::instance();
    std::optional<bool> started;
    try {
        auto starting = withTimeLimit(service.start(), kStartTimeLimit);
        started = co_await starting;
    } catch (const std::exception &error) {
        qDebug().noquote() << "Cloud start failed:" << error.what();
        co_return;
    }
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
