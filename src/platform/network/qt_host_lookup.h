#pragma once

#include "platform/network/host_lookup.h"

namespace quorvalin {

// The system resolver through QHostInfo.
class QtHostLookup final : public HostLookup {
public:
    Pending start(const QString &hostName) override;
};

} // namespace quorvalin
