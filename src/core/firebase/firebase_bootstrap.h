#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace quorvalin {

class CloudDatabase;

// Decides once per process whether the cloud is available: the cloud-available flag. Off when
// the process starts; initialize() switches it on when the cloud layer starts within 15 s, and
// once it is off after an attempt it stays off, even if the layer finishes starting later.
class FirebaseBootstrap {
public:
    static constexpr std::chrono::milliseconds kStartTimeLimit{15000};
    static inline const QString kNotInitializedMessage =
        QStringLiteral("Firebase is not initialized. Call FirebaseBootstrap.initialize() first.");
    static inline const QString kTimedOutLine = QStringLiteral("Firebase initialization timed out; running in local-only mode.");

    // Starts the cloud layer; true when its database is open.
    using CloudStart = std::function<QCoro::Task<bool>()>;

    // Never fails. Starts the cloud layer (or takes the one already started) and sets the flag.
    static QCoro::Task<void> initialize();
    // The same with another start (tests).
    static QCoro::Task<void> initialize(CloudStart start);
    static bool isCloudAvailable();
    // The default application's database; a StateError with kNotInitializedMessage when the
    // flag is off. Cloud-bound constructors call it.
    static std::shared_ptr<CloudDatabase> requireDatabase();

    static void resetForTests();
};

} // namespace quorvalin
