#pragma once

#include <exception>

namespace quorvalin {

// The deletion function failed (or gave no answer within its limit) for any reason but a caller
// it did not take as signed in.
class AccountDeletionFailedException : public std::exception {
public:
    const char *what() const noexcept override { return "AccountDeletionFailedException"; }
};

} // namespace quorvalin
