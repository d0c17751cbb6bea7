#pragma once

#include <exception>

namespace quorvalin {

// The account's global user names a company but has been switched off.
class UserInactiveException : public std::exception {
public:
    const char *what() const noexcept override { return "user inactive"; }
};

} // namespace quorvalin
