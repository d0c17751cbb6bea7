#pragma once

#include <exception>

namespace quorvalin {

// No company could be found or created for a signed-in account, or its uid or e-mail is empty.
class TenantResolutionException : public std::exception {
public:
    const char *what() const noexcept override { return "tenant resolution failed"; }
};

} // namespace quorvalin
