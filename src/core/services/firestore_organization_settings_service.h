#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "core/models/organization_settings.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvalin {

// The company's organization_settings/global document. Holds no state: each call finds the
// document of the company resolved at that moment.
class FirestoreOrganizationSettingsService {
public:
    // The path resolver of the active tenant, or nothing while no company is resolved.
    using ScopeResolver = std::function<std::optional<FirestorePathResolver>()>;
    // The value of a snapshot; nothing for a missing or empty document.
    using Watcher = std::function<void(const std::optional<OrganizationSettings> &)>;

    explicit FirestoreOrganizationSettingsService(ScopeResolver scope = {});

    // The company's document, or nothing when it does not exist or no company is resolved.
    // Fails with FirebaseConnectivityBlockedException or a CloudException.
    QCoro::Task<std::optional<OrganizationSettings>> fetch() const;
    // Merges the value with "updatedAt" into the document. False when nothing was written: no
    // company is resolved, or `companyId` is given and another company is the active one by the
    // time the guard has passed.
    QCoro::Task<bool> save(OrganizationSettings value, QString companyId = {}) const;
    // Writes only the value's "usdRate" and "eurRate", a raised "settingsRevision" and
    // "updatedAt", in a transaction, so that the other fields another device saved meanwhile
    // stay. The revision written is the higher of the value's and one above the document's; a
    // missing document is written whole. The revision written, or nothing when nothing was
    // written (as for save).
    QCoro::Task<std::optional<qint64>> saveExchangeRates(OrganizationSettings value, QString companyId = {}) const;
    // Live values of the document, on the UI thread, until the registration goes. Without a
    // resolved company nothing is delivered. Does not pass the connectivity guard; errors end
    // the listen silently.
    CloudListenerRegistration watch(Watcher onValue) const;

private:
    std::optional<FirestorePathResolver> documentForActiveTenant() const;

    ScopeResolver m_scope;
};

} // namespace quorvalin
