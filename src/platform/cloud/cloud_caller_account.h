#pragma once

#include <QString>

namespace quorvalin {

// The account of a signed-in caller as the authentication backend knows it when a callable
// function runs: its e-mail (normalised) and whether that address has been verified. The
// backend vouches for it, as for the caller's uid; a client never names it.
struct CloudCallerAccount {
    QString email;
    bool emailVerified = false;
};

} // namespace quorvalin
