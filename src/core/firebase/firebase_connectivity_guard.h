#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include <chrono>
#include <exception>
#include <optional>

namespace quorvalin {

class AuthSessionHooks;

// The cloud cannot be reached: a guarded cloud call was not made.
class FirebaseConnectivityBlockedException : public std::exception {
public:
    const char *what() const noexcept override { return "the cloud cannot be reached"; }
};

// Every cloud call passes requireAccess() first. A passed check is trusted for 180 s; after
// that the next call checks again, and a failed check publishes the failure (the blocking
// overlay) and fails with FirebaseConnectivityBlockedException.
namespace FirebaseConnectivityGuard {

inline constexpr std::chrono::microseconds kVerificationLifetime{180'000'000};

QCoro::Task<void> requireAccess();
// Remembers now as the last verified access (the splash after its passed check).
void cacheVerifiedAccess();
// The next cloud call checks again (sign-out, a failed check).
void forgetVerifiedAccess();
// Clock time in microseconds since the epoch; nothing before the first verification.
std::optional<qint64> lastVerifiedAccessAt();
// Strictly less than 180 s since the last verification.
bool hasFreshVerification();

// Sign-out forgets the verification.
void registerSessionHooks(AuthSessionHooks &hooks);

} // namespace FirebaseConnectivityGuard

} // namespace quorvalin
