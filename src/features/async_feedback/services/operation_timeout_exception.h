#pragma once

#include <exception>

namespace quorvalin {

// A guarded operation did not finish within its limit.
class OperationTimeoutException : public std::exception {
public:
    const char *what() const noexcept override { return "the operation timed out"; }
};

} // namespace quorvalin
