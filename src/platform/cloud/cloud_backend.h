#pragma once

#include "platform/cloud/cloud_credentials.h"

#include <memory>

namespace quorvalin {

class CloudDatabase;

// A cloud backend as a client reaches it: the embedded engine in this process today, a networked
// server later. Feature code never sees the backend, only the CloudDatabase handles it hands out.
class CloudBackend {
public:
    virtual ~CloudBackend() = default;

    // A client handle whose every request carries the credentials the source answers at that
    // moment. The backend checks them and derives the caller from them; requests and listeners
    // never act with more than that caller's rights.
    virtual std::shared_ptr<CloudDatabase> connect(CloudCredentialsSource credentials) = 0;
};

} // namespace quorvalin
