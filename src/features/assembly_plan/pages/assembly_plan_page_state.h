#pragma once

#include "features/assembly_plan/models/assembly_plan_day_group.h"
#include "features/assembly_plan/models/assembly_plan_month_grid_cell.h"
#include "features/orders/models/order.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_period_type.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

class AssemblyPlanController;

// The plan values one page build reads.
struct AssemblyPlanPageInputs {
    ReportingPeriodType periodType = ReportingPeriodType::Month;
    ReportingPeriod period;
    std::vector<AssemblyPlanDayGroup> groups;
    QString selectedDateKey;
    bool isLoading = false;
    // A loaded order by id; none when the plan lacks it.
    std::function<std::optional<Order>(const std::optional<QString> &)> orderById;
};

// What the plan page shows, made from the process-wide controller's period, day groups and
// selection: the month grid's cells, the week rows, the day agendas with their card data and the
// titles and counts. It owns no plan state; every change goes to the controller, and none while
// the controller saves. It rebuilds when the controller, the languages or the user change.
class AssemblyPlanPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isMonth READ isMonth NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY savingChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY changed)
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY changed)
    Q_PROPERTY(QString numberLanguage READ numberLanguage NOTIFY changed)
    Q_PROPERTY(QString periodTitle READ periodTitle NOTIFY changed)
    Q_PROPERTY(QString periodSubtitle READ periodSubtitle NOTIFY changed)
    Q_PROPERTY(bool atCurrentPeriod READ atCurrentPeriod NOTIFY changed)
    Q_PROPERTY(QString currentPeriodLabel READ currentPeriodLabel NOTIFY changed)
    // "{count} assemblies" of the period; empty for none.
    Q_PROPERTY(QString periodCountText READ periodCountText NOTIFY changed)
    Q_PROPERTY(QStringList weekdayLabels READ weekdayLabels NOTIFY changed)
    // Every cell of the month grid, row by row: {dateKey, inMonth, dayLabel, count, isToday,
    // isSelected, fillRole, dayRole, countRole, borderRole ("" for none)}. Of the month last
    // shown: kept while a week is shown, and notified only when they differ.
    Q_PROPERTY(QVariantList monthCells READ monthCells NOTIFY monthCellsChanged)
    Q_PROPERTY(int monthRowCount READ monthRowCount NOTIFY monthCellsChanged)
    // -1: no row holds today.
    Q_PROPERTY(int currentWeekRow READ currentWeekRow NOTIFY monthCellsChanged)
    // One agenda per day group (see agendaOf).
    Q_PROPERTY(QVariantList agendas READ agendas NOTIFY changed)
    // The agendas and the {dateKey, title, count, selected} rows of the week last shown: kept
    // while a month is shown, and notified only when they differ, so that the page's week
    // sections have nothing to redo when the user goes back to the same week.
    Q_PROPERTY(QVariantList weekAgendas READ weekAgendas NOTIFY weekAgendasChanged)
    Q_PROPERTY(QVariantList weekRows READ weekRows NOTIFY weekRowsChanged)
    // The selected day's agenda; empty when no group holds the selected day.
    Q_PROPERTY(QVariantMap selectedAgenda READ selectedAgenda NOTIFY selectedAgendaChanged)
    Q_PROPERTY(QString selectedDateKey READ selectedDateKey NOTIFY changed)
    // -1: no group holds the selected day.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(QString selectedDayTitle READ selectedDayTitle NOTIFY changed)
    // "{count} assemblies" of the selected day; empty for none.
    Q_PROPERTY(QString selectedDayCountText READ selectedDayCountText NOTIFY changed)

public:
    explicit AssemblyPlanPageState(QObject *parent = nullptr);
    // A state over a given controller (tests); the page uses the process-wide one.
    explicit AssemblyPlanPageState(AssemblyPlanController *controller, QObject *parent = nullptr);

    bool isMonth() const { return m_isMonth; }
    bool isLoading() const { return m_isLoading; }
    bool isSaving() const;
    bool hasGroups() const { return !m_agendas.isEmpty(); }
    bool canWrite() const { return m_canWrite; }
    const QString &numberLanguage() const { return m_numberLanguage; }
    const QString &periodTitle() const { return m_periodTitle; }
    const QString &periodSubtitle() const { return m_periodSubtitle; }
    bool atCurrentPeriod() const { return m_atCurrentPeriod; }
    const QString &currentPeriodLabel() const { return m_currentPeriodLabel; }
    const QString &periodCountText() const { return m_periodCountText; }
    const QStringList &weekdayLabels() const { return m_weekdayLabels; }
    const QVariantList &monthCells() const { return m_monthCells; }
    int monthRowCount() const { return int(m_monthCells.size()) / 7; }
    int currentWeekRow() const { return m_currentWeekRow; }
    const QVariantList &agendas() const { return m_agendas; }
    const QVariantList &weekAgendas() const { return m_weekAgendas; }
    const QVariantList &weekRows() const { return m_weekRows; }
    const QVariantMap &selectedAgenda() const { return m_selectedAgenda; }
    const QString &selectedDateKey() const { return m_selectedDateKey; }
    int selectedIndex() const { return m_selectedIndex; }
    const QString &selectedDayTitle() const { return m_selectedDayTitle; }
    const QString &selectedDayCountText() const { return m_selectedDayCountText; }

    // Moves the plan to the current period, then starts its watches.
    Q_INVOKABLE void open();
    // ReportingPeriodType values.
    Q_INVOKABLE void setPeriodType(int type);
    Q_INVOKABLE void goToPreviousPeriod();
    Q_INVOKABLE void goToNextPeriod();
    Q_INVOKABLE void goToCurrentPeriod();
    Q_INVOKABLE void selectDateKey(const QString &dateKey);

    // Shows the given values until the controller next changes (previews and tests).
    void present(const AssemblyPlanPageInputs &inputs);

    // One day: {dateKey, title, countText, hasDayBlock, dayBlockId, dayBlockBanner, dayBlockTappable,
    // entries: [{kind "order" | "reservation", id, card data}]}.
    QVariantMap agendaOf(const AssemblyPlanDayGroup &group,
                         const std::function<std::optional<Order>(const std::optional<QString> &)> &orderById) const;

signals:
    void changed();
    void savingChanged();
    void monthCellsChanged();
    void weekAgendasChanged();
    void weekRowsChanged();
    void selectedAgendaChanged();

private:
    void scheduleRebuild();
    void rebuild();
    bool acceptsInput() const;
    QVariantMap orderCard(const Order &order) const;
    QVariantMap reservationCard(const AssemblyReservation &reservation, const std::optional<Order> &linkedOrder) const;
    QVariantMap cellOf(const AssemblyPlanMonthGridCell &cell, const AssemblyPlanDayGroup *group, const QString &todayKey) const;

    AssemblyPlanController *m_controller = nullptr;
    bool m_rebuildQueued = false;
    bool m_isMonth = true;
    bool m_isLoading = false;
    bool m_canWrite = false;
    QString m_numberLanguage;
    QString m_periodTitle;
    QString m_periodSubtitle;
    bool m_atCurrentPeriod = true;
    QString m_currentPeriodLabel;
    QString m_periodCountText;
    QStringList m_weekdayLabels;
    QVariantList m_monthCells;
    int m_currentWeekRow = -1;
    QVariantList m_agendas;
    QVariantList m_weekAgendas;
    QVariantList m_weekRows;
    QVariantMap m_selectedAgenda;
    QString m_selectedDateKey;
    int m_selectedIndex = -1;
    QString m_selectedDayTitle;
    QString m_selectedDayCountText;
};

} // namespace quorvalin
