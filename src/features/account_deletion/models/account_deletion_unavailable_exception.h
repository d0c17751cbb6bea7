#pragma once

#include <exception>

namespace quorvalin {

// Account deletion needs the cloud, which is not available.
class AccountDeletionUnavailableException : public std::exception {
public:
    const char *what() const noexcept override { return "AccountDeletionUnavailableException"; }
};

} // namespace quorvalin
