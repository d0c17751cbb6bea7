#include "core/services/organization_settings_persistence_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/services/company_context.h"
#include "core/services/firestore_organization_settings_service.h"
#include "core/services/organization_settings_persistence_prefs.h"
#include "core/stores/app_settings.h"
#include "platform/errors/attempt.h"
#include "platform/preferences/preference_store.h"

#include <QDebug>

#include <algorithm>

namespace quorvalin {

OrganizationSettingsPersistenceService::OrganizationSettingsPersistenceService()
    : OrganizationSettingsPersistenceService(Dependencies{})
{
}

OrganizationSettingsPersistenceService::OrganizationSettingsPersistenceService(Dependencies dependencies,
                                                                               QObject *parent)
    : QObject(parent), m_cloud(std::move(dependencies.cloud)), m_preferences(dependencies.preferences),
      m_companyContext(dependencies.companyContext), m_isCloudAvailable(std::move(dependencies.isCloudAvailable))
{
    if (!m_cloud)
        m_cloud = std::make_shared<const FirestoreOrganizationSettingsService>();
    if (!m_isCloudAvailable)
        m_isCloudAvailable = &FirebaseBootstrap::isCloudAvailable;
    connect(&companyContext(), &CompanyContext::changed, this, &OrganizationSettingsPersistenceService::onCompanyChanged);
    // The company may have been restored from the cache before this service existed.
    onCompanyChanged();
}

OrganizationSettingsPersistenceService::~OrganizationSettingsPersistenceService() = default;

PreferenceStore &OrganizationSettingsPersistenceService::preferences() const
{
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

CompanyContext &OrganizationSettingsPersistenceService::companyContext() const
{
    return m_companyContext ? *m_companyContext : CompanyContext::instance();
}

bool OrganizationSettingsPersistenceService::isCloudAvailable() const
{
    return m_isCloudAvailable();
}

QString OrganizationSettingsPersistenceService::resolvedCompanyId() const
{
    const CompanyContext &context = companyContext();
    return context.isResolved() ? context.companyId() : QString();
}

void OrganizationSettingsPersistenceService::raiseKnownRevision(qint64 revision)
{
    m_knownRevision = std::max(m_knownRevision, revision);
}

void OrganizationSettingsPersistenceService::writeLocalCopy(const AppSettings &settings, qint64 revision)
{
    PreferenceStore &store = preferences();
    OrganizationSettingsPersistencePrefs::write(store, OrganizationSettings::fromAppSettings(settings).withRevision(revision));
    const QString company = resolvedCompanyId();
    if (!company.isEmpty())
        store.setString(kCompanyKey, company);
}

void OrganizationSettingsPersistenceService::onCompanyChanged()
{
    const QString company = resolvedCompanyId();
    if (m_listener && m_listener->companyId != company) {
        std::unique_ptr<RemoteListener> previous = std::move(m_listener);
        previous->registration.remove();
    }
    // Signed out: the copy stays, as the store's values do, until another company signs in.
    if (company.isEmpty())
        return;
    PreferenceStore &store = preferences();
    const std::optional<QString> owner = store.getString(kCompanyKey);
    if (owner && *owner == company)
        return;
    if (owner) {
        qDebug().noquote() << "Organization settings: local copy of another company cleared";
        OrganizationSettingsPersistencePrefs::clear(store);
        m_knownRevision = 0;
        if (m_lastSettings)
            OrganizationSettings::defaults().applyTo(*m_lastSettings);
    }
    // A copy written before its company was recorded is taken as this company's.
    store.setString(kCompanyKey, company);
}

QCoro::Task<void> OrganizationSettingsPersistenceService::loadInto(AppSettings &settings, bool syncRemote)
{
    m_lastSettings = &settings;
    const OrganizationSettings local = OrganizationSettingsPersistencePrefs::read(preferences());
    local.applyTo(settings);
    raiseKnownRevision(local.settingsRevision());
    settings.syncLegacyPricingRatesFromTiers();
    if (!syncRemote || !isCloudAvailable())
        co_return;

    const QString company = resolvedCompanyId();
    const QPointer<AppSettings> target(&settings);
    auto fetching = attempt(m_cloud->fetch());
    const Attempt<std::optional<OrganizationSettings>> fetched = co_await fetching;
    if (fetched.failure || !target)
        co_return; // the store keeps the local copy's values
    if (company != resolvedCompanyId())
        co_return; // the document of a company that is no longer the active one
    if (!*fetched.value) {
        auto creating = attempt(m_cloud->save(OrganizationSettings::fromAppSettings(settings), company));
        const Attempt<bool> created = co_await creating;
        Q_UNUSED(created); // a failed creation is repeated by the next save of any device
        co_return;
    }
    const OrganizationSettings remote = **fetched.value;
    if (remote.settingsRevision() < m_knownRevision) {
        // Saved here while the cloud could not take it: the next save brings the document up.
        qDebug().noquote() << "Organization settings: cloud revision" << remote.settingsRevision()
                           << "is older than the local" << m_knownRevision << "and was not applied";
        co_return;
    }
    remote.applyTo(settings);
    raiseKnownRevision(remote.settingsRevision());
    settings.syncLegacyPricingRatesFromTiers();
    writeLocalCopy(settings, m_knownRevision);
}

OrganizationSettings OrganizationSettingsPersistenceService::saveLocallyAsNextRevision(const AppSettings &settings)
{
    raiseKnownRevision(m_knownRevision + 1);
    writeLocalCopy(settings, m_knownRevision);
    return OrganizationSettings::fromAppSettings(settings).withRevision(m_knownRevision);
}

QCoro::Task<bool> OrganizationSettingsPersistenceService::save(AppSettings &settings)
{
    const QString company = resolvedCompanyId();
    const OrganizationSettings value = saveLocallyAsNextRevision(settings);
    if (!isCloudAvailable())
        co_return true;
    auto saving = attempt(m_cloud->save(value, company));
    const Attempt<bool> saved = co_await saving;
    // Refused, blocked or without a company: only the local copy holds the change.
    co_return saved.succeeded() && *saved.value;
}

QCoro::Task<void> OrganizationSettingsPersistenceService::restoreAfterUnsavedChange(AppSettings &settings,
                                                                                OrganizationSettings before)
{
    const QString company = resolvedCompanyId();
    const QPointer<AppSettings> target(&settings);
    std::optional<OrganizationSettings> stored;
    if (isCloudAvailable() && !company.isEmpty()) {
        auto fetching = attempt(m_cloud->fetch());
        const Attempt<std::optional<OrganizationSettings>> fetched = co_await fetching;
        if (fetched.succeeded() && *fetched.value && company == resolvedCompanyId())
            stored = **fetched.value;
    }
    if (!target)
        co_return;
    const OrganizationSettings restored = stored ? *stored : before;
    qDebug().noquote() << "Organization settings: a change the company did not store was undone, back to revision"
                       << restored.settingsRevision();
    restored.applyTo(settings);
    settings.syncLegacyPricingRatesFromTiers();
    m_knownRevision = restored.settingsRevision();
    writeLocalCopy(settings, m_knownRevision);
}

QCoro::Task<bool> OrganizationSettingsPersistenceService::saveExchangeRates(AppSettings &settings)
{
    const QString company = resolvedCompanyId();
    const OrganizationSettings value = saveLocallyAsNextRevision(settings);
    if (!isCloudAvailable())
        co_return true;
    auto saving = attempt(m_cloud->saveExchangeRates(value, company));
    const Attempt<std::optional<qint64>> saved = co_await saving;
    if (!saved.succeeded() || !*saved.value)
        co_return false; // refused, blocked or without a company: only the local copy holds the rates
    // The document may have been ahead of this device: its snapshot of the write then carries
    // this revision and the other fields, which the listener applies as another device's save.
    raiseKnownRevision(**saved.value);
    co_return true;
}

QCoro::Task<void> OrganizationSettingsPersistenceService::saveLocalCache(AppSettings &settings)
{
    writeLocalCopy(settings, m_knownRevision);
    co_return;
}

QCoro::Task<void> OrganizationSettingsPersistenceService::startRemoteSync(AppSettings &settings)
{
    auto stopping = stopRemoteSync();
    co_await stopping;
    m_lastSettings = &settings;
    const QString company = resolvedCompanyId();
    if (!isCloudAvailable() || company.isEmpty())
        co_return;
    auto listener = std::make_unique<RemoteListener>();
    listener->settings = &settings;
    listener->companyId = company;
    const RemoteListener *started = listener.get();
    listener->registration = m_cloud->watch([this, started](const std::optional<OrganizationSettings> &value) {
        if (value && m_listener.get() == started && started->settings)
            applyRemoteSettings(*value, *started);
    });
    m_listener = std::move(listener);
}

QCoro::Task<void> OrganizationSettingsPersistenceService::stopRemoteSync()
{
    // Detached first, so that a start right after this never finds the old listener.
    std::unique_ptr<RemoteListener> listener = std::move(m_listener);
    if (listener) {
        listener->registration.remove();
        listener->settings.clear();
    }
    co_return;
}

void OrganizationSettingsPersistenceService::applyRemoteSettings(const OrganizationSettings &value,
                                                                 const RemoteListener &listener)
{
    if (listener.companyId != resolvedCompanyId())
        return;
    const qint64 revision = value.settingsRevision();
    if (revision < m_knownRevision)
        return;
    AppSettings &settings = *listener.settings;
    if (m_applyingRemote || value.isEquivalentTo(settings)) {
        raiseKnownRevision(revision);
        return;
    }
    m_applyingRemote = true;
    try {
        value.applyTo(settings);
        raiseKnownRevision(revision);
        settings.syncLegacyPricingRatesFromTiers();
        writeLocalCopy(settings, m_knownRevision);
    } catch (const std::exception &error) {
        m_applyingRemote = false;
        qDebug().noquote() << "Organization settings: applying a remote change failed:" << error.what();
        return;
    }
    m_applyingRemote = false;
    Q_EMIT remoteSettingsApplied(m_knownRevision);
}

} // namespace quorvalin
