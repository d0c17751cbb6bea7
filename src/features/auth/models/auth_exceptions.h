#pragma once

#include <exception>

namespace quorvalin {

// Failures of the sign-in layer that screens map to their own messages; they carry no text.

// The operation needs a signed-in account and there is none.
class AuthSessionMissingException : public std::exception {
public:
    const char *what() const noexcept override { return "AuthSessionMissingException"; }
};

// A password reset was asked for while the cloud is unavailable.
class PasswordResetUnavailableException : public std::exception {
public:
    const char *what() const noexcept override { return "PasswordResetUnavailableException"; }
};

} // namespace quorvalin
