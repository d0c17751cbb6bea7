#pragma once

#include <exception>

namespace quorvalin {

// Why a sign-in built no session; the sign-in page maps each to its message. No text.

// The account must verify its e-mail address first; the account stays signed in.
class AuthEmailNotVerifiedException : public std::exception {
public:
    const char *what() const noexcept override { return "AuthEmailNotVerifiedException"; }
};

// No uid, no company for the account, or no member of it with the account's e-mail.
class AuthUserNotRegisteredException : public std::exception {
public:
    const char *what() const noexcept override { return "AuthUserNotRegisteredException"; }
};

// The member's global user is switched off.
class AuthUserInactiveException : public std::exception {
public:
    const char *what() const noexcept override { return "AuthUserInactiveException"; }
};

// A cloud read of the sign-in failed with "unavailable".
class AuthFirestoreUnavailableException : public std::exception {
public:
    const char *what() const noexcept override { return "AuthFirestoreUnavailableException"; }
};

// A cloud read of the sign-in failed with "permission-denied".
class AuthFirestorePermissionDeniedException : public std::exception {
public:
    const char *what() const noexcept override { return "AuthFirestorePermissionDeniedException"; }
};

} // namespace quorvalin
