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

#include <optional>
#include <vector>

namespace quorvalin {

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

private:
    Dependencies m_dependencies;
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
