#pragma once

#include <QString>

namespace quorvalin {

// The session work of a post-sign-in job, in its fixed order: none (guest job), validate (a cold
// start checks that this device still holds the member's session) and claim (a fresh sign-in
// takes the session for this device).
enum class AuthSessionBootstrapMode { None, Validate, Claim };

// "AuthSessionBootstrapMode.none", ".validate", ".claim": for debug lines only.
QString authSessionBootstrapModeText(AuthSessionBootstrapMode mode);

} // namespace quorvalin
