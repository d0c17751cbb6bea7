#pragma once

#include "core/firebase/firestore_path_resolver.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

// The per-device push token documents users/{uid}/notification_tokens/{deviceId}. The desktop
// never writes one; it only deletes its own. Holds no state but its seams.
class PushTokenService {
public:
    using ScopeResolver = std::function<std::optional<FirestorePathResolver>()>;

    // The active tenant (FirestoreScope::tryActive).
    PushTokenService();
    explicit PushTokenService(ScopeResolver scope);

    // Deletes the document of the user and device and waits for it; nothing while no company
    // is resolved. A missing document is no failure; a refused or failed delete is.
    QCoro::Task<void> deleteToken(QString userId, QString deviceId) const;

private:
    ScopeResolver m_scope;
};

} // namespace quorvalin
