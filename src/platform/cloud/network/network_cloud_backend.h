#pragma once

#include "platform/cloud/cloud_backend.h"
#include "platform/cloud/cloud_configuration.h"

namespace quorvalin {

// The networked backend as far as this build has it: the configured server is known, but no
// connection is made. Every request of its handles answers "not-implemented", and listeners end
// with that code, so feature code meets the server mode's failures the way it will meet a server
// that cannot be reached.
class NetworkCloudBackend final : public CloudBackend {
public:
    explicit NetworkCloudBackend(CloudConfiguration::Server server);

    std::shared_ptr<CloudDatabase> connect(CloudCredentialsSource credentials) override;
    const CloudConfiguration::Server &server() const { return m_server; }

private:
    CloudConfiguration::Server m_server;
};

} // namespace quorvalin
