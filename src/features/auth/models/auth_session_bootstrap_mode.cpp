/*
 * Turns a session mode into its debug spelling; the switch has no default, so a compiler can warn
 * about an enumerator without a case.
 */
#include "features/auth/models/auth_session_bootstrap_mode.h"

namespace quorvalin {

QString authSessionBootstrapModeText(AuthSessionBootstrapMode mode)
{
    switch (mode) {
    case AuthSessionBootstrapMode::None:
        return QStringLiteral("AuthSessionBootstrapMode.none");
    case AuthSessionBootstrapMode::Validate:
        return QStringLiteral("AuthSessionBootstrapMode.validate");
    case AuthSessionBootstrapMode::Claim:
        return QStringLiteral("AuthSessionBootstrapMode.claim");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace quorvalin
