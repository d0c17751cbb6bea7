/*
 * Holds the one shared set of session steps, which a reset empties in place.
 */
#include "core/hooks/auth_session_hooks.h"

namespace quorvalin {

AuthSessionHooks &AuthSessionHooks::instance()
{
    static AuthSessionHooks hooks;
    return hooks;
}

void AuthSessionHooks::resetForTests()
{
    instance() = AuthSessionHooks{};
}

} // namespace quorvalin
