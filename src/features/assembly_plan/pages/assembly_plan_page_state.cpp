/*
 * Turns the controller's plan into ready-made maps and texts for the page. Controller, settings
 * and sign-in signals queue one rebuild, which collects the controller's values and hands them to
 * present. There the texts, month cells, day agendas and week rows are built, compared with the
 * previous ones and then announced. The language and the selected day are stored first, because
 * the card and cell builders read them from members. Input goes the other way, straight to the
 * controller, and is dropped while a save runs.
 */
#include "features/assembly_plan/pages/assembly_plan_page_state.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/assembly_plan/controllers/assembly_plan_controller.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/assembly_plan_day_schedule.h"
#include "features/assembly_plan/utils/assembly_plan_item_display.h"
#include "features/assembly_plan/utils/assembly_plan_month_cell_style.h"
#include "features/assembly_plan/utils/assembly_plan_month_grid_builder.h"
#include "features/assembly_plan/utils/assembly_plan_mosaro_display.h"
#include "features/assembly_plan/utils/assembly_plan_policy.h"
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/orders/utils/order_list_status_badge_display.h"
#include "features/orders/utils/order_tank_dimensions_display.h"
#include "features/orders/utils/order_work_order_display.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "features/reporting/utils/reporting_period_label.h"
#include "platform/clock/clock.h"

#include <QHash>

namespace quorvalin {

namespace {

// Goes through the Clock instance instead of the system time, so the page follows whatever clock
// is installed there.
LocalDateTime now()
{
    return LocalDateTime::fromMicrosecondsSinceEpoch(Clock::instance().nowMicrosecondsSinceEpoch(), true);
}

// The page's text properties are plain strings, so a missing text becomes an empty one.
QString textOr(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

AssemblyPlanPageState::AssemblyPlanPageState(QObject *parent)
    : AssemblyPlanPageState(&AssemblyPlanController::instance(), parent)
{
}

AssemblyPlanPageState::AssemblyPlanPageState(AssemblyPlanController *controller, QObject *parent)
    : QObject(parent), m_controller(controller)
{
    // A period step changes several controller values at once: one rebuild after them all.
    const auto rebuildNow = [this] { scheduleRebuild(); };
    connect(m_controller, &AssemblyPlanController::periodTypeChanged, this, rebuildNow);
    connect(m_controller, &AssemblyPlanController::activePeriodChanged, this, rebuildNow);
    connect(m_controller, &AssemblyPlanController::selectedDateKeyChanged, this, rebuildNow);
    connect(m_controller, &AssemblyPlanController::dayGroupsChanged, this, rebuildNow);
    connect(m_controller, &AssemblyPlanController::ordersChanged, this, rebuildNow);
    connect(m_controller, &AssemblyPlanController::isLoadingChanged, this, rebuildNow);
    // Saving is not part of the rebuilt values: isSaving asks the controller directly, so
    // forwarding the signal is enough.
    connect(m_controller, &AssemblyPlanController::isSavingChanged, this, &AssemblyPlanPageState::savingChanged);
    AppSettings &settings = AppSettings::instance();
    // Texts and numbers are formatted in advance, so a change of language needs a rebuild too.
    connect(&settings, &AppSettings::localeChanged, this, rebuildNow);
    connect(&settings, &AppSettings::numberLangCodeChanged, this, rebuildNow);
    // Another user may have other rights, and m_canWrite is worked out in present.
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, rebuildNow);
    // Called directly, not queued, so the page finds filled values as soon as the object exists.
    rebuild();
}

bool AssemblyPlanPageState::isSaving() const
{
    return m_controller->isSaving();
}

// Guards the period and selection calls below, so the page cannot move to another period or day
// while a save is running.
bool AssemblyPlanPageState::acceptsInput() const
{
    return !m_controller->isSaving();
}

void AssemblyPlanPageState::open()
{
    // Set before watching starts, so the watch begins with the current period. Unlike the page's
    // own calls this one does not pass through acceptsInput.
    m_controller->goToCurrentPeriod();
    DetachedTask::start(m_controller->startWatching());
}

// The cast takes the number as it is, so the page must pass a value of ReportingPeriodType.
void AssemblyPlanPageState::setPeriodType(int type)
{
    if (acceptsInput())
        m_controller->setPeriodType(static_cast<ReportingPeriodType>(type));
}

void AssemblyPlanPageState::goToPreviousPeriod()
{
    if (acceptsInput())
        m_controller->goToPreviousPeriod();
}

void AssemblyPlanPageState::goToNextPeriod()
{
    if (acceptsInput())
        m_controller->goToNextPeriod();
}

void AssemblyPlanPageState::goToCurrentPeriod()
{
    if (acceptsInput())
        m_controller->goToCurrentPeriod();
}

void AssemblyPlanPageState::selectDateKey(const QString &dateKey)
{
    if (acceptsInput())
        m_controller->selectDateKey(dateKey);
}

QVariantMap AssemblyPlanPageState::orderCard(const Order &order) const
{
    const std::optional<OrderWorkOrderBadge> badge = OrderWorkOrderDisplay::listLeadingBadge(order);
    QStringList detailParts;
    if (const std::optional<QString> address = AssemblyPlanItemDisplay::orderAddressLine(order))
        detailParts << *address;
    // Without a badge the work order label moves into the detail line; with one it would appear
    // twice on the card.
    if (!badge) {
        const QString workOrder = OrderWorkOrderDisplay::listLabel(order);
        if (!workOrder.isEmpty())
            detailParts << workOrder;
    }
    // Missing parts become empty strings, so the page can test each field without a null case.
    // With address A and work order label B but no badge, detailLine is "A · B"; with neither it
    // is empty.
    return {
        {QStringLiteral("kind"), QStringLiteral("order")},
        {QStringLiteral("id"), order.id()},
        {QStringLiteral("workOrderNumber"), badge ? badge->number : QString()},
        {QStringLiteral("revisionLine"), badge ? badge->revisionLine.value_or(QString()) : QString()},
        {QStringLiteral("volumeText"), LocaleNumberHelper::format(m_numberLanguage, order.volume(), 2)},
        {QStringLiteral("materialLabel"), orderListMaterialLabel(order)},
        {QStringLiteral("isStainless"), isStainlessMaterial(order.isStainless(), order.material())},
        {QStringLiteral("customerTitle"), order.customerTitle()},
        {QStringLiteral("detailLine"), detailParts.join(QStringLiteral(" · "))},
        {QStringLiteral("moduleText"), OrderTankDimensionsDisplay::formatModuleConfiguration(order, m_numberLanguage)},
        {QStringLiteral("onHoldLabel"), order.isOnHold() ? OrderListStatusBadgeDisplay::label(order) : QString()},
        {QStringLiteral("delivered"), OrderProductionStageResolver::isFullyCompleted(order)},
    };
}

QVariantMap AssemblyPlanPageState::reservationCard(const AssemblyReservation &reservation,
                                                   const std::optional<Order> &linkedOrder) const
{
    QStringList lines;
    // Only a day block shows its type as a line; the day count follows when there is one.
    if (reservation.isDayBlock())
        lines << AssemblyPlanItemDisplay::reservationTypeLabel(reservation.type());
    if (const std::optional<QString> days = ReservationAssemblyOccupancy::dayCountLabel(reservation))
        lines << *days;
    const QStringList details =
        AssemblyPlanItemDisplay::reservationDetailLines(linkedOrder, reservation);
    // Delivered needs both tests, the same pair that openReservationActions uses when it toggles
    // the mark.
    return {
        {QStringLiteral("kind"), QStringLiteral("reservation")},
        {QStringLiteral("id"), reservation.id()},
        {QStringLiteral("title"), AssemblyPlanItemDisplay::reservationTitle(reservation)},
        {QStringLiteral("lines"), lines},
        {QStringLiteral("detailLines"), details},
        {QStringLiteral("delivered"), reservation.isPlaceholder() && reservation.isDelivered()},
    };
}

QVariantMap AssemblyPlanPageState::agendaOf(
    const AssemblyPlanDayGroup &group,
    const std::function<std::optional<Order>(const std::optional<QString> &)> &orderById) const
{
    // Entries keep the order that scheduleEntries gives. A reservation's linked order is looked up
    // through the passed function; when there is none the card is built without an order, as
    // calling an empty std::function throws.
    QVariantList entries;
    const auto scheduled = AssemblyPlanDaySchedule::scheduleEntries(group.items);
    for (const auto &[position, item] : scheduled)
        entries << (item->isOrder() ? orderCard(item->order())
                                    : reservationCard(item->reservation(), orderById ? orderById(item->reservation().orderId())
                                                                                     : std::nullopt));
    // Stays empty for a day without entries, so no zero is shown. For three entries {count}
    // becomes 3 without decimals, and the title case is applied to the finished sentence.
    QString countText;
    if (!entries.isEmpty())
        countText = LabelTranslation::toTitleCaseLocale(
            LabelTranslation::translate(QStringLiteral("assembly_plan_selected_day_count"))
                .replace(QStringLiteral("{count}"), LocaleNumberHelper::format(m_numberLanguage, double(entries.size()), 0)),
            m_numberLanguage);
    // The block is reported in fields of its own, beside the entries, and its id is empty when the
    // day has none.
    const std::optional<AssemblyReservation> dayBlock = AssemblyPlanDaySchedule::primaryDayBlock(group.items);
    return {
        {QStringLiteral("dateKey"), group.dateKey},
        {QStringLiteral("title"), AssemblyPlanMosaroDisplay::selectedDaySectionTitle(group.dateKey)},
        {QStringLiteral("countText"), countText},
        {QStringLiteral("hasDayBlock"), dayBlock.has_value()},
        {QStringLiteral("dayBlockId"), dayBlock ? dayBlock->id() : QString()},
        {QStringLiteral("dayBlockBanner"), dayBlock ? AssemblyPlanMosaroDisplay::closedDayBanner(group) : QString()},
        {QStringLiteral("entries"), entries},
    };
}

QVariantMap AssemblyPlanPageState::cellOf(const AssemblyPlanMonthGridCell &cell, const AssemblyPlanDayGroup *group,
                                          const QString &todayKey) const
{
    AssemblyPlanMonthCellState inputs;
    // Compares with the member, so present must store the new selected key before it builds the
    // cells.
    inputs.selected = cell.dateKey == m_selectedDateKey;
    inputs.closed = group && group->hasDayBlock;
    inputs.today = cell.dateKey == todayKey;
    inputs.weekend = AssemblyPlanDateCodec::isWeekendDateKey(cell.dateKey);
    // A cell whose day has no group passes a null list to the schedule helpers and counts as not
    // closed.
    const std::vector<AssemblyPlanItem> *items = group ? &group->items : nullptr;
    const int count = AssemblyPlanDaySchedule::scheduleCount(items);
    inputs.hasEntries = count > 0;
    inputs.delivered = AssemblyPlanDaySchedule::isFullyDelivered(items);
    const AssemblyPlanMonthCellRoles roles = AssemblyPlanMonthCellStyle::roles(inputs);
    // A cell outside the month keeps its key, count and colours but gets no day label.
    return {
        {QStringLiteral("dateKey"), cell.dateKey},
        {QStringLiteral("inMonth"), cell.inMonth},
        {QStringLiteral("dayLabel"), cell.inMonth ? AssemblyPlanItemDisplay::dayOfMonthLabel(cell.dateKey) : QString()},
        {QStringLiteral("count"), count},
        {QStringLiteral("isToday"), inputs.today},
        {QStringLiteral("isSelected"), inputs.selected},
        {QStringLiteral("fillRole"), roles.fill},
        {QStringLiteral("dayRole"), roles.dayNumber},
        {QStringLiteral("countRole"), roles.count},
        {QStringLiteral("borderRole"), roles.border},
    };
}

void AssemblyPlanPageState::scheduleRebuild()
{
    // The first signal queues a rebuild and the ones that follow before it runs return here. Three
    // signals from one period step thus give one rebuild.
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    // Runs on the next pass of the event loop, after the controller has finished setting its
    // values. With this as the context object, the call is dropped if the state is destroyed
    // first.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void AssemblyPlanPageState::rebuild()
{
    // Cleared before the work, so a change signalled during the rebuild queues another one instead
    // of being lost.
    m_rebuildQueued = false;
    AssemblyPlanPageInputs inputs;
    inputs.periodType = m_controller->periodType();
    inputs.period = m_controller->activePeriod();
    inputs.groups = m_controller->dayGroups();
    inputs.selectedDateKey = m_controller->selectedDateKey();
    inputs.isLoading = m_controller->isLoading();
    AssemblyPlanController *controller = m_controller;
    // Captures the controller pointer by value instead of this object, so the lookup depends on
    // the controller alone.
    inputs.orderById = [controller](const std::optional<QString> &id) { return controller->orderById(id); };
    present(inputs);
}

void AssemblyPlanPageState::present(const AssemblyPlanPageInputs &inputs)
{
    const ReportingPeriod &period = inputs.period;
    const std::vector<AssemblyPlanDayGroup> &groups = inputs.groups;
    // Taken once and used for both the current period and today's key, so the two cannot disagree
    // around midnight.
    const LocalDateTime instant = now();

    m_isMonth = inputs.periodType == ReportingPeriodType::Month;
    m_isLoading = inputs.isLoading;
    m_canWrite = AssemblyPlanPolicy::canWriteReservations(AuthController::instance().currentUser());
    // Set before any card is built, because the card builders format volumes and counts with this
    // member.
    m_numberLanguage = AppSettings::instance().numberLangCode();
    m_periodTitle = ReportingPeriodLabel::primary(period);
    m_periodSubtitle = m_isMonth ? QString() : ReportingPeriodLabel::secondary(period).value_or(QString());
    // Resolves the period of the same type that contains now and compares keys, so the shown
    // period counts as current exactly when the two keys match.
    m_atCurrentPeriod = ReportingPeriodResolver::resolve(instant, inputs.periodType).key() == period.key();
    m_currentPeriodLabel = LabelTranslation::translate(m_isMonth ? QStringLiteral("assembly_plan_go_to_this_month")
                                                                 : QStringLiteral("assembly_plan_go_to_this_week"));
    m_periodCountText = textOr(AssemblyPlanMosaroDisplay::headerCountLabel(AssemblyPlanMosaroDisplay::periodScheduledCount(groups)));
    m_selectedDateKey = inputs.selectedDateKey;

    // Monday 5 January 2026 onwards: one key per weekday.
    m_weekdayLabels.clear();
    // Offsets 0 to 6 give the keys 2026-01-05 to 2026-01-11, so the labels run from Monday to
    // Sunday.
    for (int day = 0; day < 7; ++day)
        m_weekdayLabels << AssemblyPlanItemDisplay::shortWeekdayLabel(
            AssemblyPlanDateCodec::addDaysToDateKey(QStringLiteral("2026-01-05"), day));

    // Holds pointers into the groups of inputs, so it must not be kept beyond this call.
    QHash<QString, const AssemblyPlanDayGroup *> byKey;
    byKey.reserve(qsizetype(groups.size()));
    // If a key occurs twice the first group is kept, which matches the choice of the selected
    // agenda below.
    for (const AssemblyPlanDayGroup &group : groups)
        if (!byKey.contains(group.dateKey))
            byKey.insert(group.dateKey, &group);

    const QString todayKey = AssemblyPlanDateCodec::dateKeyFromUtc(instant);
    bool monthCellsDiffer = false;
    // In week mode the old month cells stay as they are, so on return to the month they are
    // compared with the last ones built.
    if (m_isMonth) {
        QVariantList monthCells;
        const std::vector<AssemblyPlanMonthGridCell> cells = AssemblyPlanMonthGridBuilder::buildCells(period);
        for (const AssemblyPlanMonthGridCell &cell : cells)
            monthCells << cellOf(cell, byKey.value(cell.dateKey, nullptr), todayKey);
        // -1 stands for no row, as when today is not in the grid.
        const int currentWeekRow = AssemblyPlanMonthGridBuilder::currentWeekRowIndex(cells, todayKey).value_or(-1);
        // The row counts as part of the cells: a new day can move it, and one signal then covers
        // both.
        monthCellsDiffer = monthCells != m_monthCells || currentWeekRow != m_currentWeekRow;
        m_monthCells = monthCells;
        m_currentWeekRow = currentWeekRow;
    }

    m_agendas.clear();
    QVariantList rows;
    m_selectedIndex = -1;
    int selectedCount = 0;
    for (const AssemblyPlanDayGroup &group : groups) {
        const bool selected = group.dateKey == m_selectedDateKey;
        const int count = AssemblyPlanMosaroDisplay::dayScheduledCount(group);
        // The first group with the selected key wins. The index is taken before the agenda is
        // appended, so the current size is its position: with two agendas already stored it is 2.
        if (selected && m_selectedIndex < 0) {
            m_selectedIndex = int(m_agendas.size());
            selectedCount = count;
        }
        m_agendas << agendaOf(group, inputs.orderById);
        if (!m_isMonth)
            rows << QVariantMap{{QStringLiteral("dateKey"), group.dateKey},
                                {QStringLiteral("title"), AssemblyPlanMosaroDisplay::selectedDaySectionTitle(group.dateKey)},
                                {QStringLiteral("count"), count},
                                {QStringLiteral("selected"), selected}};
    }
    // Made from the key and not from a group, so a selected day without a group still has a title;
    // its count is then 0.
    m_selectedDayTitle = m_selectedDateKey.isEmpty() ? QString() : AssemblyPlanMosaroDisplay::selectedDaySectionTitle(m_selectedDateKey);
    m_selectedDayCountText = textOr(AssemblyPlanMosaroDisplay::headerCountLabel(selectedCount));

    // Every value is in place before the first signal: a binding woken by one reads the others new.
    const QVariantMap selectedAgenda = m_selectedIndex >= 0 ? m_agendas.at(m_selectedIndex).toMap() : QVariantMap();
    // Compared before the member is overwritten, so its signal goes out only when the content
    // really differs. Without a matching group the agenda is an empty map.
    const bool selectedAgendaDiffers = selectedAgenda != m_selectedAgenda;
    m_selectedAgenda = selectedAgenda;
    // Week agendas and rows are replaced only in week mode and only when they differ, so a rebuild
    // in month mode leaves the last week's lists in place.
    const bool weekAgendasDiffer = !m_isMonth && m_agendas != m_weekAgendas;
    if (weekAgendasDiffer)
        m_weekAgendas = m_agendas;
    const bool weekRowsDiffer = !m_isMonth && rows != m_weekRows;
    if (weekRowsDiffer)
        m_weekRows = rows;
    // Sent after each rebuild, whether or not anything differs. The heavier lists have signals of
    // their own, so bindings to them are not woken by a change elsewhere.
    emit changed();
    if (monthCellsDiffer)
        emit monthCellsChanged();
    if (selectedAgendaDiffers)
        emit selectedAgendaChanged();
    if (weekAgendasDiffer)
        emit weekAgendasChanged();
    if (weekRowsDiffer)
        emit weekRowsChanged();
}

} // namespace quorvalin
