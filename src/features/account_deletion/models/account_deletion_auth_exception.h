#pragma once

#include <exception>

namespace quorvalin {

// The deletion function refused the caller as not signed in.
class AccountDeletionAuthException : public std::exception {
public:
    const char *what() const noexcept override { return "AccountDeletionAuthException"; }
};

} // namespace quorvalin
