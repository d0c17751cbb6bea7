#include "features/auth/services/auth_gate_status_reporter.h"

namespace quorvalin {

namespace {

AuthGateStatusReporter::Listener &statusListener()
{
    static AuthGateStatusReporter::Listener listener;
    return listener;
}

} // namespace

void AuthGateStatusReporter::setListener(Listener listener)
{
    statusListener() = std::move(listener);
}

bool AuthGateStatusReporter::hasListener()
{
    return bool(statusListener());
}

void AuthGateStatusReporter::report(const QString &key)
{
    // A copy: the listener may remove itself while it runs.
    if (const Listener listener = statusListener())
        listener(key);
}

} // namespace quorvalin
