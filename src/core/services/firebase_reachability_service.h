#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace quorvalin {

class CloudDatabase;

// Whether the cloud database's server answers now: one read from the server, retried.
namespace FirebaseReachabilityService {

inline constexpr int kDefaultMaxAttempts = 3;
inline constexpr std::chrono::milliseconds kProbeTimeLimit{6000};
inline constexpr std::chrono::milliseconds kAttemptPause{500};

// True at once without the cloud; else up to maxAttempts probes 500 ms apart, true at the
// first that reaches the server. No probe (false) for maxAttempts of 0 or less.
QCoro::Task<bool> isReachable(int maxAttempts = kDefaultMaxAttempts);
// An answer with one of these codes came from the server, so the server is reachable.
bool isFirebaseResponseReachable(const QString &code);

// Where the probe reads: the default application's database unless a test set another (nullptr
// puts the default back). Asked only while the cloud is on.
using DatabaseSource = std::function<std::shared_ptr<CloudDatabase>()>;
void setDatabaseSource(DatabaseSource source);

} // namespace FirebaseReachabilityService

} // namespace quorvalin
