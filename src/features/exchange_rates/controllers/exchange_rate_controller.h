#pragma once

#include "features/exchange_rates/models/exchange_rate_snapshot.h"
#include "features/exchange_rates/models/exchange_rate_source.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class AppSettings;
class AuthPostGateSteps;
class CompanyContext;
class ExchangeRateRepository;
class OrganizationSettingsPersistenceService;
class PreferenceStore;

// Fetches the exchange rates when the last fetch is an hour old or older, applies them to the
// settings store (and, on a manager's device, to the company's settings document) and tells
// when and from where the rates came. A refresh that fails leaves the company's stored rates.
// Failures never reach the error dialog.
class ExchangeRateController : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kStaleAfterMilliseconds = 60 * 60 * 1000;

    // Empty members take the process-wide ones.
    struct Dependencies {
        std::shared_ptr<ExchangeRateRepository> repository;
        AppSettings *settings = nullptr;
        OrganizationSettingsPersistenceService *organizationSettings = nullptr;
        PreferenceStore *preferences = nullptr;
        CompanyContext *companyContext = nullptr;
        // Whether the internet can be reached (NetworkService::isConnected).
        std::function<QCoro::Task<bool>()> isConnected;
    };

    ExchangeRateController();
    explicit ExchangeRateController(Dependencies dependencies, QObject *parent = nullptr);
    ~ExchangeRateController() override;

    // The process-wide controller, made on first use.
    static ExchangeRateController &instance();
    // Drops the process-wide controller (tests); the next instance() makes a new one.
    static void resetInstanceForTests();
    // Makes the post-sign-in work's rate step run tryRefreshIfStaleOrUseStoredRates.
    static void registerPostGateStep(AuthPostGateSteps &steps);

    // Once per process: follows the application's returns to the foreground and shows the
    // cached fetch time and sources. Later calls do nothing.
    void bind();
    bool isBound() const { return m_bound; }
    // A return to the foreground (active) runs the stale check.
    void didChangeAppLifecycleState(Qt::ApplicationState state);

    // Keeps rates fetched less than an hour ago; otherwise refreshes, and when that fails puts
    // the company's stored rates back into the settings store.
    QCoro::Task<void> tryRefreshIfStaleOrUseStoredRates();
    // True when new rates were fetched and applied. False while another refresh runs, without
    // internet, or when every source failed.
    QCoro::Task<bool> refresh();

    bool isRefreshing() const { return m_isRefreshing; }
    const std::optional<QDateTime> &lastFetchedAt() const { return m_lastFetchedAt; }
    const std::optional<ExchangeRateSource> &usdSource() const { return m_usdSource; }
    const std::optional<ExchangeRateSource> &eurSource() const { return m_eurSource; }

Q_SIGNALS:
    void isRefreshingChanged();
    void lastFetchedAtChanged();
    void usdSourceChanged();
    void eurSourceChanged();

private:
    AppSettings &settings() const;
    OrganizationSettingsPersistenceService &organizationSettings() const;
    PreferenceStore &preferences() const;
    CompanyContext &companyContext() const;
    QString resolvedCompanyId() const;
    QCoro::Task<void> fetchAndApply();
    QCoro::Task<void> applySnapshot(ExchangeRateSnapshot snapshot);
    void maybeRefreshIfStale();
    void onCompanyChanged();
    void setIsRefreshing(bool value);
    void setLastFetchedAt(const std::optional<QDateTime> &value);
    void setUsdSource(const std::optional<ExchangeRateSource> &value);
    void setEurSource(const std::optional<ExchangeRateSource> &value);

    std::shared_ptr<ExchangeRateRepository> m_repository;
    AppSettings *m_settings;
    OrganizationSettingsPersistenceService *m_organizationSettings;
    PreferenceStore *m_preferences;
    CompanyContext *m_companyContext;
    std::function<QCoro::Task<bool>()> m_isConnected;

    QString m_companyId; // the company the fetch-time memory belongs to
    std::optional<QDateTime> m_lastFetchedAt;
    std::optional<ExchangeRateSource> m_usdSource;
    std::optional<ExchangeRateSource> m_eurSource;
    bool m_isRefreshing = false;
    bool m_refreshRunning = false;
    bool m_bound = false;
};

} // namespace quorvalin
