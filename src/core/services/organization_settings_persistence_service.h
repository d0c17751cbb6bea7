#pragma once

#include "core/models/organization_settings.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace quorvalin {

class AppSettings;
class CompanyContext;
class FirestoreOrganizationSettingsService;
class PreferenceStore;

// Keeps the organisation settings of the settings store, their local copy and the company's
// cloud document in step; one instance, owned by the repository registry. While remote sync
// runs, changes saved by other devices are applied: a snapshot whose revision is below the
// highest one this process knows is stale, one whose content equals the store is an echo.
//
// The local copy and the known revision belong to one company (recorded beside the copy): when
// another company is resolved they are cleared, the store gets the defaults and any listen on
// the previous company's document stops, so no company's prices reach another's document.
class OrganizationSettingsPersistenceService : public QObject {
    Q_OBJECT

public:
    static inline const QString kCompanyKey = QStringLiteral("organization_settings_company_id");

    // Empty members take the process-wide ones.
    struct Dependencies {
        std::shared_ptr<const FirestoreOrganizationSettingsService> cloud;
        PreferenceStore *preferences = nullptr;
        CompanyContext *companyContext = nullptr;
        std::function<bool()> isCloudAvailable;
    };

    OrganizationSettingsPersistenceService();
    explicit OrganizationSettingsPersistenceService(Dependencies dependencies, QObject *parent = nullptr);
    ~OrganizationSettingsPersistenceService() override;

    // Applies the local copy, then (with syncRemote, when the cloud is available) the company's
    // document, or creates the document from the store when there is none. A fetched document
    // older than the local copy is not applied. Cloud failures are swallowed.
    QCoro::Task<void> loadInto(AppSettings &settings, bool syncRemote = true);
    // Raises the revision and writes the store to the local copy (failures propagate) and to
    // the cloud. True when the cloud document holds the value or the cloud is off; false when
    // it reached only the local copy.
    QCoro::Task<bool> save(AppSettings &settings);
    // After a save that reached only the local copy: the store and the local copy go back to what
    // the company's document holds, or, when it cannot be read, to `before` (the store as it was
    // before the change, at the revision known then). The raised revision is given up, so that
    // this device neither shows nor prices with values the company never stored.
    QCoro::Task<void> restoreAfterUnsavedChange(AppSettings &settings, OrganizationSettings before);
    // After an exchange-rate refresh on a manager's device: the local copy whole, as save does,
    // and only the two rates with a raised revision in the cloud document, so that prices
    // another manager saved meanwhile stay. Its result is save's.
    QCoro::Task<bool> saveExchangeRates(AppSettings &settings);
    // The local copy only, at the known revision.
    QCoro::Task<void> saveLocalCache(AppSettings &settings);
    QCoro::Task<void> startRemoteSync(AppSettings &settings);
    QCoro::Task<void> stopRemoteSync();

    qint64 knownRevision() const { return m_knownRevision; }
    bool isApplyingRemote() const { return m_applyingRemote; }
    bool isListening() const { return bool(m_listener); }

Q_SIGNALS:
    // Another device's settings reached the store and the local copy.
    void remoteSettingsApplied(qint64 revision);

private:
    struct RemoteListener {
        CloudListenerRegistration registration;
        QPointer<AppSettings> settings;
        QString companyId;
    };

    PreferenceStore &preferences() const;
    CompanyContext &companyContext() const;
    bool isCloudAvailable() const;
    QString resolvedCompanyId() const;
    void raiseKnownRevision(qint64 revision);
    void writeLocalCopy(const AppSettings &settings, qint64 revision);
    // Raises the known revision by one, writes the local copy with it and answers the document
    // to send: the first half of every save.
    OrganizationSettings saveLocallyAsNextRevision(const AppSettings &settings);
    void applyRemoteSettings(const OrganizationSettings &value, const RemoteListener &listener);
    void onCompanyChanged();

    std::shared_ptr<const FirestoreOrganizationSettingsService> m_cloud;
    PreferenceStore *m_preferences;
    CompanyContext *m_companyContext;
    std::function<bool()> m_isCloudAvailable;
    std::unique_ptr<RemoteListener> m_listener;
    QPointer<AppSettings> m_lastSettings;
    qint64 m_knownRevision = 0;
    bool m_applyingRemote = false;
};

} // namespace quorvalin
