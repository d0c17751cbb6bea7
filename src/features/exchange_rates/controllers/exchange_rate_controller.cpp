/*
 * Keeps the exchange rates in the settings store fresh. The stale check, run on a return to the
 * foreground or as the post-sign-in step, compares the last fetch time with the clock and, if
 * needed, goes through refresh(), which fetches a snapshot, applies it, saves it and records its
 * time and sources. If that yields nothing, the organization's stored settings are loaded back.
 * Fetch time and sources are held in members and in the preference store, and a change of company
 * clears both. Stores and services that were not injected are looked up on use through the
 * accessors.
 */
#include "features/exchange_rates/controllers/exchange_rate_controller.h"

#include "core/app/app_repository_registry.h"
#include "core/hooks/auth_post_gate_steps.h"
#include "core/services/company_context.h"
#include "core/services/network_service.h"
#include "core/services/organization_settings_persistence_service.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/exchange_rate_rounding.h"
#include "features/exchange_rates/repositories/exchange_rate_repository.h"
#include "features/exchange_rates/services/exchange_rate_cache_service.h"
#include "features/exchange_rates/utils/exchange_rate_time_formatter.h"
#include "platform/errors/attempt.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace quorvalin {

namespace {

// Holds the owning pointer in a function-local static, which starts out empty. It is returned by
// reference so that instance() can fill it and resetInstanceForTests() can empty it.
std::unique_ptr<ExchangeRateController> &sharedExchangeRateController()
{
    static std::unique_ptr<ExchangeRateController> controller;
    return controller;
}

} // namespace

ExchangeRateController &ExchangeRateController::instance()
{
    std::unique_ptr<ExchangeRateController> &controller = sharedExchangeRateController();
    if (!controller)
        controller = std::make_unique<ExchangeRateController>();
    return *controller;
}

void ExchangeRateController::resetInstanceForTests()
{
    sharedExchangeRateController().reset();
}

void ExchangeRateController::registerPostGateStep(AuthPostGateSteps &steps)
{
    // The lambda looks the controller up when the step runs, so registering does not create it,
    // and a controller reset in between is not left dangling.
    steps.refreshExchangeRates = [] { return ExchangeRateController::instance().tryRefreshIfStaleOrUseStoredRates(); };
}

ExchangeRateController::ExchangeRateController() : ExchangeRateController(Dependencies{}) {}

ExchangeRateController::ExchangeRateController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_repository(std::move(dependencies.repository)), m_settings(dependencies.settings),
      m_organizationSettings(dependencies.organizationSettings), m_preferences(dependencies.preferences),
      m_companyContext(dependencies.companyContext), m_isConnected(std::move(dependencies.isConnected))
{
    if (!m_repository)
        m_repository = std::make_shared<ExchangeRateRepository>();
    if (!m_isConnected)
        m_isConnected = &NetworkService::isConnected;
    // Taken before the connection is made, so the first change signal is compared with the company
    // that was current at construction.
    m_companyId = resolvedCompanyId();
    connect(&companyContext(), &CompanyContext::changed, this, &ExchangeRateController::onCompanyChanged);
}

ExchangeRateController::~ExchangeRateController() = default;

AppSettings &ExchangeRateController::settings() const
{
    return m_settings ? *m_settings : AppSettings::instance();
}

OrganizationSettingsPersistenceService &ExchangeRateController::organizationSettings() const
{
    return m_organizationSettings ? *m_organizationSettings : AppRepositoryRegistry::organizationSettings();
}

PreferenceStore &ExchangeRateController::preferences() const
{
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

CompanyContext &ExchangeRateController::companyContext() const
{
    return m_companyContext ? *m_companyContext : CompanyContext::instance();
}

QString ExchangeRateController::resolvedCompanyId() const
{
    const CompanyContext &context = companyContext();
    // An unresolved context gives an empty id, which onCompanyChanged() reads as "no company".
    return context.isResolved() ? context.companyId() : QString();
}

void ExchangeRateController::onCompanyChanged()
{
    const QString company = resolvedCompanyId();
    // Losing the company keeps the metadata, but the empty id is remembered. Going from A to none
    // to B therefore clears at the last step, and so does coming back to A.
    const bool anotherCompany = !company.isEmpty() && company != m_companyId;
    m_companyId = company;
    if (!anotherCompany)
        return;
    // A fetch made for the previous company must not keep this company's stored rates from
    // being refreshed.
    ExchangeRateCacheService::clearMetadata(preferences());
    // Cleared together with the stored keys: the stale check reads the member first, so a time
    // left here would still count as a recent fetch.
    setLastFetchedAt(std::nullopt);
    setUsdSource(std::nullopt);
    setEurSource(std::nullopt);
}

void ExchangeRateController::bind()
{
    if (m_bound)
        return;
    m_bound = true;
    // The cast gives null when the application object is not a QGuiApplication; the cached values
    // are still read then, without following foreground changes.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { didChangeAppLifecycleState(state); });
    }
    const PreferenceStore &store = preferences();
    setLastFetchedAt(ExchangeRateCacheService::readLastFetchedAt(store));
    setUsdSource(ExchangeRateCacheService::readLastUsdSource(store));
    setEurSource(ExchangeRateCacheService::readLastEurSource(store));
}

void ExchangeRateController::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        maybeRefreshIfStale();
}

void ExchangeRateController::maybeRefreshIfStale()
{
    DetachedTask::start(tryRefreshIfStaleOrUseStoredRates(), [](std::exception_ptr) {
        // Rate failures are never shown: the stored rates stay in use.
    });
}

QCoro::Task<void> ExchangeRateController::tryRefreshIfStaleOrUseStoredRates()
{
    // The time in memory wins; the preference store is asked when there is none, for instance when
    // the check runs before bind().
    std::optional<QDateTime> last = m_lastFetchedAt;
    if (!last)
        last = ExchangeRateCacheService::readLastFetchedAt(preferences());
    if (last) {
        setLastFetchedAt(last);
        if (!m_usdSource)
            setUsdSource(ExchangeRateCacheService::readLastUsdSource(preferences()));
        if (!m_eurSource)
            setEurSource(ExchangeRateCacheService::readLastEurSource(preferences()));
        // A fetch time ahead of the clock says nothing about the rates' age: stale.
        const qint64 age = last->msecsTo(ExchangeRateTimeFormatter::utcNow());
        // One hour is 3,600,000 ms: an age of 3,599,999 keeps the rates, 3,600,000 refreshes them.
        // A negative age, from a fetch time in the future, refreshes too.
        if (age >= 0 && age < kStaleAfterMilliseconds)
            co_return;
    }
    auto refreshing = refresh();
    const bool refreshed = co_await refreshing;
    if (refreshed)
        co_return;
    // Wrapped in attempt so that a failing load ends here as a result instead of an exception to
    // the caller.
    auto restoring = attempt(organizationSettings().loadInto(settings()));
    const Attempt<void> restored = co_await restoring;
    Q_UNUSED(restored); // the store keeps the rates it holds; nothing is shown
}

QCoro::Task<bool> ExchangeRateController::refresh()
{
    if (m_refreshRunning)
        co_return false;
    auto checking = attempt(m_isConnected());
    const Attempt<bool> connected = co_await checking;
    // A connectivity check that itself fails counts as being offline.
    if (!connected.succeeded() || !*connected.value)
        co_return false;
    // Another refresh may have passed its own check while this one waited for it.
    if (m_refreshRunning)
        co_return false;
    // No suspension lies between the last test of the flag and this line, so two refreshes on the
    // same thread cannot both get past it. It is set before the signal, so a handler that calls
    // refresh() gets false.
    m_refreshRunning = true;
    setIsRefreshing(true);
    // Turning an exception into a result lets the two resets below run after a failure as well;
    // otherwise the flag would stay set and block later refreshes.
    auto fetching = attempt(fetchAndApply());
    const Attempt<void> applied = co_await fetching;
    // Cleared before isRefreshingChanged is emitted, so a handler of that signal can start a new
    // refresh.
    m_refreshRunning = false;
    setIsRefreshing(false);
    co_return applied.succeeded();
}

QCoro::Task<void> ExchangeRateController::fetchAndApply()
{
    auto fetching = m_repository->fetchLatestRates();
    const ExchangeRateSnapshot snapshot = co_await fetching;
    auto applying = applySnapshot(snapshot);
    co_await applying;
}

// The snapshot is taken by value, so the coroutine keeps its own copy across the awaits. The rates
// go into the settings first because both saves take them from that store. Metadata comes last: if
// a save throws, the old fetch time stays and the next stale check tries again.
QCoro::Task<void> ExchangeRateController::applySnapshot(ExchangeRateSnapshot snapshot)
{
    AppSettings &store = settings();
    store.setExchangeRates(ExchangeRateRounding::round(snapshot.usdTry()), ExchangeRateRounding::round(snapshot.eurTry()));
    // A manager's rates go through saveExchangeRates(); for others saveLocalCache() is used.
    if (store.isManager()) {
        auto saving = organizationSettings().saveExchangeRates(store);
        co_await saving;
    } else {
        auto saving = organizationSettings().saveLocalCache(store);
        co_await saving;
    }
    // Converted to UTC here and for the member below, so both hold the same instant in the same
    // form.
    ExchangeRateCacheService::writeMetadata(preferences(), snapshot.fetchedAt().toUTC(), snapshot.usdSource(), snapshot.eurSource());
    setLastFetchedAt(snapshot.fetchedAt().toUTC());
    setUsdSource(snapshot.usdSource());
    setEurSource(snapshot.eurSource());
}

void ExchangeRateController::setIsRefreshing(bool value)
{
    // Like the three setters below, this returns early on an equal value, so the change signal
    // means a real change. The member is written before the signal, so handlers read the new
    // value.
    if (m_isRefreshing == value)
        return;
    m_isRefreshing = value;
    Q_EMIT isRefreshingChanged();
}

void ExchangeRateController::setLastFetchedAt(const std::optional<QDateTime> &value)
{
    if (m_lastFetchedAt == value)
        return;
    m_lastFetchedAt = value;
    Q_EMIT lastFetchedAtChanged();
}

void ExchangeRateController::setUsdSource(const std::optional<ExchangeRateSource> &value)
{
    if (m_usdSource == value)
        return;
    m_usdSource = value;
    Q_EMIT usdSourceChanged();
}

void ExchangeRateController::setEurSource(const std::optional<ExchangeRateSource> &value)
{
    if (m_eurSource == value)
        return;
    m_eurSource = value;
    Q_EMIT eurSourceChanged();
}

} // namespace quorvalin
