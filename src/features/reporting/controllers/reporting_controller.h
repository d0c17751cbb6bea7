#pragma once

#include "common/lists/list_controller_instance.h"
#include "features/calculator/models/price_currency.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_period_type.h"
#include "features/reporting/models/reporting_summary.h"
#include "features/reporting/models/reporting_trend_point.h"
#include "features/reporting/services/reporting_service.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

class AuthController;
class CompanyContext;

// The report screen's state: the period type and active period, the display currency, the
// loaded summary and trend, and whether a load runs. One process-wide instance, never reset; a
// request counter lets only the newest load publish. The summary and trend keep the period key
// they were loaded for and are shown only under it, and a change of user or company clears them.
class ReportingController : public QObject, public ListControllerInstance<ReportingController> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A ReportingPeriodType.
    Q_PROPERTY(int periodType READ periodTypeValue NOTIFY periodTypeChanged)
    Q_PROPERTY(QString activePeriodKey READ activePeriodKey NOTIFY activePeriodChanged)
    // A PriceCurrency.
    Q_PROPERTY(int selectedDisplayCurrency READ selectedDisplayCurrencyValue WRITE setSelectedDisplayCurrencyValue NOTIFY
                   selectedDisplayCurrencyChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)

public:
    // What the controller works with; empty members take the process-wide ones.
    struct Dependencies {
        Dependencies() {}
        // The sources of the figures; empty members take the process-wide ones.
        ReportingService::Dependencies service;
        // Stand-ins for the service's two loads (tests); empty: the service.
        std::function<QCoro::Task<ReportingSummary>(ReportingPeriod)> loadSummary;
        std::function<QCoro::Task<std::vector<ReportingTrendPoint>>(ReportingPeriod)> loadTrend;
        // Where a failed load of a period action goes; empty: the unexpected-error handler.
        std::function<void(std::exception_ptr)> onUnexpectedFailure;
        // Whose change of member or company clears the figures; null: the process-wide ones.
        AuthController *auth = nullptr;
        CompanyContext *companyContext = nullptr;
    };

    // No default constructor: QML would make its own controller with it instead of calling create().
    explicit ReportingController(Dependencies dependencies, QObject *parent = nullptr);
    ~ReportingController() override;

    ReportingPeriodType periodType() const { return m_periodType; }
    int periodTypeValue() const { return static_cast<int>(m_periodType); }
    const ReportingPeriod &activePeriod() const;
    QString activePeriodKey() const { return activePeriod().key(); }
    PriceCurrency selectedDisplayCurrency() const { return m_selectedDisplayCurrency; }
    int selectedDisplayCurrencyValue() const { return static_cast<int>(m_selectedDisplayCurrency); }
    void setSelectedDisplayCurrency(PriceCurrency currency);
    void setSelectedDisplayCurrencyValue(int currency) { setSelectedDisplayCurrency(static_cast<PriceCurrency>(currency)); }
    // As loaded, whatever period it was loaded for.
    const std::optional<ReportingSummary> &summary() const { return m_summary; }
    const std::vector<ReportingTrendPoint> &trend() const { return m_trend; }
    // What the screen shows: the summary and trend only while they belong to the active period.
    std::optional<ReportingSummary> shownSummary() const;
    std::vector<ReportingTrendPoint> shownTrend() const;
    bool isLoading() const { return m_isLoading.value(); }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }

    // Loads the active period's summary and trend; fails with the load's error.
    QCoro::Task<void> loadSummary();
    // The load of a selection of the reports tab: limited to 90 s ("operation_timeout", while the
    // load runs on and still publishes), other failures to the error dialog. The reports go to
    // the root navigator, so the page that asks need not be given.
    Q_INVOKABLE void loadForTab(QQuickItem *page = nullptr);
    QCoro::Task<void> runTabLoad();
    void setPeriodType(ReportingPeriodType type);
    Q_INVOKABLE void setPeriodTypeValue(int type) { setPeriodType(static_cast<ReportingPeriodType>(type)); }
    Q_INVOKABLE void goToPreviousPeriod();
    Q_INVOKABLE void goToNextPeriod();
    Q_INVOKABLE void goToCurrentPeriod();
    // Calendar dates, in either order.
    Q_INVOKABLE void setCustomRange(QDate startLocal, QDate endLocal);

signals:
    void periodTypeChanged();
    void activePeriodChanged();
    void selectedDisplayCurrencyChanged();
    void isLoadingChanged();
    void summaryChanged();
    void trendChanged();
    // shownSummary or shownTrend may differ: the figures, the active period or both changed.
    void shownFiguresChanged();

private:
    void startUnguarded();
    void setActivePeriod(ReportingPeriod period);
    ReportingPeriod currentPeriodOf(ReportingPeriodType type) const;
    AuthController &auth() const;
    CompanyContext &companyContext() const;
    QCoro::Task<ReportingSummary> loadSummaryOf(ReportingPeriod period) const;
    QCoro::Task<std::vector<ReportingTrendPoint>> loadTrendOf(ReportingPeriod period) const;
    void followMember();
    // Drops the figures, ends the loading state and outdates every running load.
    void clearFigures();

    Dependencies m_dependencies;
    // Who the figures were loaded for, as the source rules and the money rules see the member.
    QString m_memberIdentity;
    QString m_summaryPeriodKey;
    QString m_trendPeriodKey;
    ReportingPeriodType m_periodType = ReportingPeriodType::Month;
    mutable std::optional<ReportingPeriod> m_activePeriod;
    PriceCurrency m_selectedDisplayCurrency = PriceCurrency::Tl;
    std::optional<ReportingSummary> m_summary;
    std::vector<ReportingTrendPoint> m_trend;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ReportingController, bool, m_isLoading, false, &ReportingController::isLoadingChanged)
    int m_requestCounter = 0;
    ReportingService m_service;
};

} // namespace quorvalin
