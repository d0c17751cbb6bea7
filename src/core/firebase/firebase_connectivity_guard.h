#pragma once

#include <QCoroTask>

#include <exception>

namespace quorvalin {

// The cloud cannot be reached: a guarded cloud call was not made.
class FirebaseConnectivityBlockedException : public std::exception {
public:
    const char *what() const noexcept override { return "the cloud cannot be reached"; }
};

// Every cloud call passes requireAccess() first; it fails with
// FirebaseConnectivityBlockedException when the cloud cannot be reached.
namespace FirebaseConnectivityGuard {

// For now every call may pass; the connectivity check will decide here.
inline QCoro::Task<void> requireAccess()
{
    co_return;
}

} // namespace FirebaseConnectivityGuard

} // namespace quorvalin
