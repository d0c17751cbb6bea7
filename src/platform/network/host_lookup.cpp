/*
 * Holds the one host lookup of the process, creating the Qt-based one when it is first needed.
 */
#include "platform/network/host_lookup.h"

#include "platform/network/qt_host_lookup.h"

namespace quorvalin {

namespace {

std::shared_ptr<HostLookup> &sharedHostLookup()
{
    static std::shared_ptr<HostLookup> lookup;
    return lookup;
}

} // namespace

HostLookup &HostLookup::instance()
{
    std::shared_ptr<HostLookup> &lookup = sharedHostLookup();
    // Also true after setInstance(nullptr), which is how the default comes back.
    if (!lookup)
        lookup = std::make_shared<QtHostLookup>();
    return *lookup;
}

void HostLookup::setInstance(std::shared_ptr<HostLookup> lookup)
{
    sharedHostLookup() = std::move(lookup);
}

} // namespace quorvalin
