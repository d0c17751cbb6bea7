#pragma once

#include <QString>

#include <functional>

namespace quorvalin {

// What a client presents with every request: the session token that the authentication backend
// issued at sign-in, empty when nobody is signed in. The backend checks the token and derives the
// caller from it; a client never names a uid of its own.
struct CloudCredentials {
    QString sessionToken;

    bool isEmpty() const { return sessionToken.isEmpty(); }
    friend bool operator==(const CloudCredentials &, const CloudCredentials &) = default;
};

// Asked for the credentials of each request as it is made.
using CloudCredentialsSource = std::function<CloudCredentials()>;

} // namespace quorvalin
