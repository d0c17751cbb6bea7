#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "core/models/app_config.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

// The company's app_config/global document. Holds no state: each call finds the document of
// the company resolved at that moment.
class FirestoreAppConfigService {
public:
    // The path resolver of the active tenant, or nothing while no company is resolved.
    using ScopeResolver = std::function<std::optional<FirestorePathResolver>()>;

    // Without a resolver: the active tenant's (FirestoreScope::tryActive), which fails with a
    // StateError while the cloud is not available.
    explicit FirestoreAppConfigService(ScopeResolver scope = {});

    // The company's configuration; nothing when no company is resolved, or the document is
    // missing, empty, unreadable or broken. Fails only with FirebaseConnectivityBlockedException.
    QCoro::Task<std::optional<AppConfig>> fetch() const;
    // Merges the configuration with "updatedAt" into the document; writes nothing while no company
    // is resolved. Fails with FirebaseConnectivityBlockedException or a CloudException.
    QCoro::Task<void> save(AppConfig config) const;
    // The minimum version of the platform (this desktop: "linux") in the company's configuration,
    // or nothing.
    QCoro::Task<std::optional<QString>> fetchMinRequiredVersion(QString platform = QStringLiteral("linux")) const;

private:
    std::optional<FirestorePathResolver> documentForActiveTenant() const;

    ScopeResolver m_scope;
};

} // namespace quorvalin
