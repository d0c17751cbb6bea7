#pragma once

#include "platform/cloud/cloud_credentials.h"

namespace quorvalin {

// Who a database handle speaks for: a client, by the credentials it presents with each request,
// or the server side, with administrator rights.
struct EmbeddedIdentity {
    CloudCredentialsSource credentials; // none for the administrator
    bool administrator = false;

    CloudCredentials current() const { return credentials ? credentials() : CloudCredentials{}; }
};

} // namespace quorvalin
