#pragma once

#include "features/auth/models/app_user.h"
#include "features/calculator/models/price_currency.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_period_type.h"
#include "features/reporting/models/reporting_summary.h"
#include "features/reporting/models/reporting_trend_point.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

class ReportingController;

// The report values one screen build reads.
struct ReportingPageInputs {
    ReportingPeriodType periodType = ReportingPeriodType::Month;
    ReportingPeriod period;
    // None: nothing loaded for the period (shown as the empty summary).
    std::optional<ReportingSummary> summary;
    std::vector<ReportingTrendPoint> trend;
    bool isLoading = false;
    PriceCurrency currency = PriceCurrency::Tl;
    double usdRate = 0;
    double eurRate = 0;
    QString numberLanguage;
    std::optional<AppUser> user;
};

// What the report screen shows, made from the process-wide reporting controller, the settings
// (rates, number language) and the signed-in user: which sections appear, where the currency
// toolbar stands, and every figure as text. It owns no report state; every action goes to the
// controller. It rebuilds when any of those change.
class ReportingPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canAccess READ canAccess NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(QString numberLanguage READ numberLanguage NOTIFY changed)
    // A ReportingPeriodType.
    Q_PROPERTY(int periodType READ periodType NOTIFY changed)
    Q_PROPERTY(bool isCustom READ isCustom NOTIFY changed)
    Q_PROPERTY(QString periodTitle READ periodTitle NOTIFY changed)
    Q_PROPERTY(QString periodSubtitle READ periodSubtitle NOTIFY changed)
    // The active start lies before the start of the current period of its type.
    Q_PROPERTY(bool nextAllowed READ nextAllowed NOTIFY changed)
    Q_PROPERTY(bool atCurrentPeriod READ atCurrentPeriod NOTIFY changed)
    // "This Week", "This Month", "This Year"; empty for a custom period.
    Q_PROPERTY(QString currentPeriodLabel READ currentPeriodLabel NOTIFY changed)
    Q_PROPERTY(QString customStartText READ customStartText NOTIFY changed)
    Q_PROPERTY(QString customEndText READ customEndText NOTIFY changed)
    // Which placeholder groups show while loading.
    Q_PROPERTY(bool skeletonCommercial READ skeletonCommercial NOTIFY changed)
    Q_PROPERTY(bool skeletonProduction READ skeletonProduction NOTIFY changed)
    Q_PROPERTY(bool skeletonFinancial READ skeletonFinancial NOTIFY changed)
    // The shown sections in order: "offers", "orders", "conversion", "trend", "volume",
    // "production", "profitability", "cost".
    Q_PROPERTY(QStringList sections READ sections NOTIFY changed)
    // "profitability", "cost" or "" (no toolbar).
    Q_PROPERTY(QString toolbarSection READ toolbarSection NOTIFY changed)
    // "TL", "USD" or "EUR".
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY changed)
    // The same as a PriceCurrency.
    Q_PROPERTY(int currency READ currency NOTIFY changed)
    // The selected currency's rate for its badge; undefined for TL and an invalid rate.
    Q_PROPERTY(QVariant currencyRate READ currencyRate NOTIFY changed)
    Q_PROPERTY(double usdRate READ usdRate NOTIFY changed)
    Q_PROPERTY(double eurRate READ eurRate NOTIFY changed)
    // Nine {labelKey, value} cards each, three rows of three.
    Q_PROPERTY(QVariantList offerCards READ offerCards NOTIFY changed)
    Q_PROPERTY(QVariantList orderCards READ orderCards NOTIFY changed)
    // Four {labelKey, value} cards, two rows of two.
    Q_PROPERTY(QVariantList productionCards READ productionCards NOTIFY changed)
    // {hasQuotes, summaryText, slices: [{value, color}], legend: [{color, label}]}.
    Q_PROPERTY(QVariantMap conversion READ conversion NOTIFY changed)
    // {legend: [{color, label}], labels: [text], series: [{values, color, filled}]}.
    Q_PROPERTY(QVariantMap quoteOrderTrend READ quoteOrderTrend NOTIFY changed)
    // {offers: {stainlessVolumeM3, galvanizedVolumeM3}, orders: {...}}.
    Q_PROPERTY(QVariantMap volumeChart READ volumeChart NOTIFY changed)
    // {hasRevenue, hasProfitData, record: {revenueTry, revenueWithCostTry, totalCostTry,
    // ordersApproved, ordersApprovedWithCost}, rows: [{labelKey, value}], trendPoints:
    // [{label, revenueExclVatTry, totalCostTry, revenueWithCostExclVatTry}]}.
    Q_PROPERTY(QVariantMap profitability READ profitability NOTIFY changed)
    // {show, showDonut, breakdown: {materialCostTry, ...}, rows: [{label, value, color}]}.
    Q_PROPERTY(QVariantMap costBreakdown READ costBreakdown NOTIFY changed)

public:
    explicit ReportingPageState(QObject *parent = nullptr);
    // A state over a given controller (tests); the page uses the process-wide one.
    explicit ReportingPageState(ReportingController *controller, QObject *parent = nullptr);

    bool canAccess() const { return m_canAccess; }
    bool isLoading() const { return m_isLoading; }
    bool hasData() const { return m_hasData; }
    const QString &numberLanguage() const { return m_numberLanguage; }
    int periodType() const { return static_cast<int>(m_periodType); }
    bool isCustom() const { return m_periodType == ReportingPeriodType::Custom; }
    const QString &periodTitle() const { return m_periodTitle; }
    const QString &periodSubtitle() const { return m_periodSubtitle; }
    bool nextAllowed() const { return m_nextAllowed; }
    bool atCurrentPeriod() const { return m_atCurrentPeriod; }
    const QString &currentPeriodLabel() const { return m_currentPeriodLabel; }
    const QString &customStartText() const { return m_customStartText; }
    const QString &customEndText() const { return m_customEndText; }
    bool skeletonCommercial() const { return m_skeletonCommercial; }
    bool skeletonProduction() const { return m_skeletonProduction; }
    bool skeletonFinancial() const { return m_skeletonFinancial; }
    const QStringList &sections() const { return m_sections; }
    const QString &toolbarSection() const { return m_toolbarSection; }
    const QString &currencyCode() const { return m_currencyCode; }
    int currency() const { return static_cast<int>(m_currency); }
    const QVariant &currencyRate() const { return m_currencyRate; }
    double usdRate() const { return m_usdRate; }
    double eurRate() const { return m_eurRate; }
    const QVariantList &offerCards() const { return m_offerCards; }
    const QVariantList &orderCards() const { return m_orderCards; }
    const QVariantList &productionCards() const { return m_productionCards; }
    const QVariantMap &conversion() const { return m_conversion; }
    const QVariantMap &quoteOrderTrend() const { return m_quoteOrderTrend; }
    const QVariantMap &volumeChart() const { return m_volumeChart; }
    const QVariantMap &profitability() const { return m_profitability; }
    const QVariantMap &costBreakdown() const { return m_costBreakdown; }

    // ReportingPeriodType values.
    Q_INVOKABLE void setPeriodType(int type);
    Q_INVOKABLE void goToPreviousPeriod();
    Q_INVOKABLE void goToNextPeriod();
    Q_INVOKABLE void goToCurrentPeriod();
    // A currency code as the selector gives it.
    Q_INVOKABLE void chooseCurrency(const QString &code);
    // Opens the date picker over context for the start or the end of the custom range; a picked
    // date sets the range, a dismissed picker changes nothing.
    Q_INVOKABLE void pickCustomStart(QQuickItem *context);
    Q_INVOKABLE void pickCustomEnd(QQuickItem *context);

    // Shows the given values until the controller, the settings or the user next change
    // (previews and tests).
    void present(const ReportingPageInputs &inputs);

signals:
    void changed();

private:
    void scheduleRebuild();
    void rebuild();
    void pickCustomDate(QQuickItem *context, bool start);

    ReportingController *m_controller = nullptr;
    bool m_rebuildQueued = false;
    ReportingPeriod m_period;
    bool m_canAccess = false;
    bool m_isLoading = false;
    bool m_hasData = false;
    QString m_numberLanguage;
    ReportingPeriodType m_periodType = ReportingPeriodType::Month;
    QString m_periodTitle;
    QString m_periodSubtitle;
    bool m_nextAllowed = false;
    bool m_atCurrentPeriod = true;
    QString m_currentPeriodLabel;
    QString m_customStartText;
    QString m_customEndText;
    bool m_skeletonCommercial = false;
    bool m_skeletonProduction = false;
    bool m_skeletonFinancial = false;
    QStringList m_sections;
    QString m_toolbarSection;
    QString m_currencyCode;
    PriceCurrency m_currency = PriceCurrency::Tl;
    QVariant m_currencyRate;
    double m_usdRate = 0;
    double m_eurRate = 0;
    QVariantList m_offerCards;
    QVariantList m_orderCards;
    QVariantList m_productionCards;
    QVariantMap m_conversion;
    QVariantMap m_quoteOrderTrend;
    QVariantMap m_volumeChart;
    QVariantMap m_profitability;
    QVariantMap m_costBreakdown;
};

} // namespace quorvalin
