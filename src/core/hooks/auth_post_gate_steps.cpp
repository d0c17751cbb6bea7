/*
 * Holds the one shared step table; a reset assigns over it, so references to it stay valid.
 */
#include "core/hooks/auth_post_gate_steps.h"

namespace quorvalin {

AuthPostGateSteps &AuthPostGateSteps::instance()
{
    static AuthPostGateSteps steps;
    return steps;
}

void AuthPostGateSteps::resetForTests()
{
    instance() = AuthPostGateSteps{};
}

} // namespace quorvalin
