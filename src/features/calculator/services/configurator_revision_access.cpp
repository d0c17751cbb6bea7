/*
 * Keeps one process-wide check, set from outside, and answers the access question through it.
 */
#include "features/calculator/services/configurator_revision_access.h"

#include <utility>

namespace quorvalin::ConfiguratorRevisionAccess {

namespace {

Check &registeredRevisionAccessCheck()
{
    static Check check;
    return check;
}

} // namespace

void setCheck(Check check)
{
    registeredRevisionAccessCheck() = std::move(check);
}

void clear()
{
    registeredRevisionAccessCheck() = nullptr;
}

bool hasCommercialRevisionAccess(const std::optional<AppUser> &user)
{
    const Check &check = registeredRevisionAccessCheck();
    // Calling an empty std::function would throw, so it is tested first and counts as no access.
    return check && check(user);
}

} // namespace quorvalin::ConfiguratorRevisionAccess
