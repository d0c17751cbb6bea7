#pragma once

#include <exception>

namespace quorvalin {

// Self-registration stopped: the e-mail is empty, or the created account has no uid.
class TenantRegistrationException : public std::exception {
public:
    const char *what() const noexcept override { return "tenant registration failed"; }
};

} // namespace quorvalin
