/*
 * Turns report figures, settings and the signed-in user into the texts, maps and section list that
 * the report screen binds to. Signals from the controller, the settings and the sign-in all end in
 * scheduleRebuild(), which folds a burst of them into one queued rebuild(). That gathers a
 * ReportingPageInputs and passes it to present(), which fills the members and then emits changed()
 * once. Actions run the other way: they go to the controller, and the screen follows when its
 * signals come back. The period stored by present() is also what the custom date pickers start
 * from.
 */
#include "features/reporting/pages/reporting_page_state.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/assembly_plan/widgets/assembly_kit_date_picker.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/utils/format_offer_date.h"
#include "features/reporting/constants/reporting_chart_colors.h"
#include "features/order_revisions/utils/order_work_order_tension_sheet_display.h"
#include "features/reporting/controllers/reporting_controller.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "features/reporting/utils/reporting_access_policy.h"
#include "features/reporting/utils/reporting_chart_formatter.h"
#include "features/reporting/utils/reporting_constants.h"
#include "features/reporting/utils/reporting_currency_converter.h"
#include "features/reporting/utils/reporting_display_formatter.h"
#include "features/reporting/utils/reporting_period_label.h"
#include "platform/clock/clock.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

namespace quorvalin {

namespace {

// "Now" is read through Clock, so the current period that present() compares against follows that
// clock.
LocalDateTime reportingNow()
{
    return LocalDateTime::fromMicrosecondsSinceEpoch(Clock::instance().nowMicrosecondsSinceEpoch(), true);
}

QDate inclusiveStartOf(const ReportingPeriod &period)
{
    return ReportingPeriodResolver::businessDateOf(period.start());
}

// The last day of the period: the business date of the instant just before its end.
LocalDateTime lastInstantOf(const ReportingPeriod &period)
{
    // Period ends are exclusive. A month that ends where 1 February begins would otherwise show 1
    // February as its last day; one microsecond earlier still falls on 31 January.
    return period.end().addMicroseconds(-1);
}

// Together with inclusiveStartOf() this gives the two days that setCustomRange() takes, both
// belonging to the range.
QDate inclusiveEndOf(const ReportingPeriod &period)
{
    return ReportingPeriodResolver::businessDateOf(lastInstantOf(period));
}

QString reportingCount(std::int64_t count, const QString &language)
{
    return OrderWorkOrderTensionSheetDisplay::formatFaceQuantity(static_cast<int>(count), language);
}

// None for a count of 0 or less, which avoids the division and lets the formatter tell "no
// average" from an average of 0. A total of 12.5 over 5 gives 2.5; over 0 it gives none.
std::optional<double> averageOf(double total, std::int64_t count)
{
    if (count <= 0)
        return std::nullopt;
    return total / static_cast<double>(count);
}

// The label stays an untranslated key while the value is finished text in the number language.
QVariantMap statCard(const QString &labelKey, const QString &value)
{
    return {{QStringLiteral("labelKey"), labelKey}, {QStringLiteral("value"), value}};
}

// Unlike a stat card, the label is already translated here, so a locale change must rebuild the
// maps that hold legends.
QVariantMap legendEntry(const QColor &color, const QString &label)
{
    return {{QStringLiteral("color"), color}, {QStringLiteral("label"), label}};
}

// The keys of one volume section, in the order of its nine cards.
struct ReportingVolumeKeys {
    // Seven keys serve nine cards: the overall total and average volume use the same keys in both
    // sections, so volumeCards() names those itself. Plain char pointers let the two tables below
    // be constexpr.
    const char *count;
    const char *stainlessCount;
    const char *stainlessTotal;
    const char *stainlessAverage;
    const char *galvanizedCount;
    const char *galvanizedTotal;
    const char *galvanizedAverage;
};

// The keys are matched to the fields by position only. All are of the same type, so two swapped
// entries still compile and simply label the wrong cards.
constexpr ReportingVolumeKeys kReportingOfferKeys{
    "reporting_offers_count",           "reporting_stainless_count",       "reporting_stainless_total_volume",
    "reporting_stainless_average_volume", "reporting_galvanized_count",     "reporting_galvanized_total_volume",
    "reporting_galvanized_average_volume"};
constexpr ReportingVolumeKeys kReportingOrderKeys{
    "reporting_orders_count",
    "reporting_orders_stainless_count",
    "reporting_orders_stainless_total_volume",
    "reporting_orders_stainless_average_volume",
    "reporting_orders_galvanized_count",
    "reporting_orders_galvanized_total_volume",
    "reporting_orders_galvanized_average_volume"};

// The list order is the grid order: all materials, then stainless, then galvanized, each as count,
// total and average. Every average divides by the count of its own row: 30 m³ over 4 quotes shows
// 7.5, while 20 m³ of stainless over 2 stainless quotes shows 10.
QVariantList volumeCards(const ReportingMaterialVolumeStats &stats, const ReportingVolumeKeys &keys, const QString &language)
{
    // Taking an optional lets plain totals and possibly missing averages share one formatter call.
    const auto volume = [&language](std::optional<double> value) { return ReportingDisplayFormatter::volume(value, language); };
    return {
        statCard(QString::fromLatin1(keys.count), reportingCount(stats.count, language)),
        statCard(QStringLiteral("reporting_total_volume"), volume(stats.totalVolumeM3)),
        statCard(QStringLiteral("reporting_average_volume"), volume(averageOf(stats.totalVolumeM3, stats.count))),
        statCard(QString::fromLatin1(keys.stainlessCount), reportingCount(stats.stainlessCount, language)),
        statCard(QString::fromLatin1(keys.stainlessTotal), volume(stats.stainlessVolumeM3)),
        statCard(QString::fromLatin1(keys.stainlessAverage), volume(averageOf(stats.stainlessVolumeM3, stats.stainlessCount))),
        statCard(QString::fromLatin1(keys.galvanizedCount), reportingCount(stats.galvanizedCount, language)),
        statCard(QString::fromLatin1(keys.galvanizedTotal), volume(stats.galvanizedVolumeM3)),
        statCard(QString::fromLatin1(keys.galvanizedAverage), volume(averageOf(stats.galvanizedVolumeM3, stats.galvanizedCount))),
    };
}

// Raw cubic metres for the chart, not the formatted texts of the cards.
QVariantMap materialVolumes(const ReportingMaterialVolumeStats &stats)
{
    return {{QStringLiteral("stainlessVolumeM3"), stats.stainlessVolumeM3},
            {QStringLiteral("galvanizedVolumeM3"), stats.galvanizedVolumeM3}};
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a period type is added. Custom has no current period to return to and gives an empty key.
QString currentPeriodLabelKey(ReportingPeriodType type)
{
    switch (type) {
    case ReportingPeriodType::Week:
        return QStringLiteral("reporting_go_to_this_week");
    case ReportingPeriodType::Month:
        return QStringLiteral("reporting_go_to_this_month");
    case ReportingPeriodType::Year:
        return QStringLiteral("reporting_go_to_this_year");
    case ReportingPeriodType::Custom:
        break;
    }
    return {};
}

// All parameters are taken by value because the coroutine outlives the call that starts it. The
// QPointers turn null if the controller or the item is destroyed while the picker is open.
QCoro::Task<void> reportingPickCustomDate(QPointer<ReportingController> controller, QPointer<QQuickItem> context,
                                          ReportingPeriod period, bool start)
{
    if (!context || !controller)
        co_return;
    // Both days are fixed before the wait, so the bound that is not being picked stays as it was
    // when the picker opened, even if the active period changes meanwhile.
    const QDate inclusiveStart = inclusiveStartOf(period);
    const QDate inclusiveEnd = inclusiveEndOf(period);
    const QString title =
        LabelTranslation::translate(start ? QStringLiteral("reporting_custom_range_start") : QStringLiteral("reporting_custom_range_end"));
    // The picker opens on the bound being edited. For the end that is the last instant inside the
    // period, since period.end() itself already belongs to the following day.
    auto picking = showAssemblyKitDatePicker(context, start ? period.start() : lastInstantOf(period), title,
                                             ReportingConstants::customRangeFirstDate, ReportingConstants::customRangeLastDate);
    const std::optional<QDate> picked = co_await picking;
    // A dismissed picker gives no date. The controller is checked again because it may have gone
    // during the wait; the item is no longer needed.
    if (!picked || !controller)
        co_return;
    // Only the picked bound changes. With 1 to 31 March active, picking 10 March as the start sets
    // 10 to 31 March; picking it as the end sets 1 to 10 March.
    if (start)
        controller->setCustomRange(*picked, inclusiveEnd);
    else
        controller->setCustomRange(inclusiveStart, *picked);
}

} // namespace

ReportingPageState::ReportingPageState(QObject *parent)
    : ReportingPageState(&ReportingController::instance(), parent)
{
}

// The controller is not owned and is used without a null check from here on, so it must be valid
// and outlive this object.
ReportingPageState::ReportingPageState(ReportingController *controller, QObject *parent)
    : QObject(parent), m_controller(controller)
{
    // A period step changes several controller values at once: one rebuild after them all.
    const auto rebuildSoon = [this] { scheduleRebuild(); };
    // Passing this as the context ends each connection when the page state is destroyed, so the
    // lambda's captured pointer is not used after that.
    connect(m_controller, &ReportingController::periodTypeChanged, this, rebuildSoon);
    connect(m_controller, &ReportingController::activePeriodChanged, this, rebuildSoon);
    connect(m_controller, &ReportingController::selectedDisplayCurrencyChanged, this, rebuildSoon);
    connect(m_controller, &ReportingController::isLoadingChanged, this, rebuildSoon);
    connect(m_controller, &ReportingController::summaryChanged, this, rebuildSoon);
    connect(m_controller, &ReportingController::trendChanged, this, rebuildSoon);
    // The locale changes translated labels, the number language changes formatted figures, and the
    // rates change converted amounts. All of these are stored as finished values, so each needs a
    // rebuild.
    AppSettings &settings = AppSettings::instance();
    connect(&settings, &AppSettings::localeChanged, this, rebuildSoon);
    connect(&settings, &AppSettings::numberLangCodeChanged, this, rebuildSoon);
    connect(&settings, &AppSettings::usdRateChanged, this, rebuildSoon);
    connect(&settings, &AppSettings::eurRateChanged, this, rebuildSoon);
    // The user decides which sections and placeholders appear.
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, rebuildSoon);
    // Called directly rather than queued, so the properties already hold values when the screen
    // first reads them.
    rebuild();
}

// The number is cast unchecked, so callers must pass a ReportingPeriodType value. No member is
// changed here; m_periodType follows when the controller's signal leads to a rebuild.
void ReportingPageState::setPeriodType(int type)
{
    m_controller->setPeriodType(static_cast<ReportingPeriodType>(type));
}

void ReportingPageState::goToPreviousPeriod()
{
    m_controller->goToPreviousPeriod();
}

// m_nextAllowed is not consulted here; it only tells the screen whether a step forward should be
// offered.
void ReportingPageState::goToNextPeriod()
{
    m_controller->goToNextPeriod();
}

void ReportingPageState::goToCurrentPeriod()
{
    m_controller->goToCurrentPeriod();
}

// Takes the same kind of code that present() publishes as m_currencyCode.
void ReportingPageState::chooseCurrency(const QString &code)
{
    m_controller->setSelectedDisplayCurrency(priceCurrencyFromDisplayCode(code));
}

void ReportingPageState::pickCustomStart(QQuickItem *context)
{
    pickCustomDate(context, true);
}

void ReportingPageState::pickCustomEnd(QQuickItem *context)
{
    pickCustomDate(context, false);
}

// Hands over a copy of the period now on screen and not this object, so the page state may go away
// while the picker is open.
void ReportingPageState::pickCustomDate(QQuickItem *context, bool start)
{
    DetachedTask::start(reportingPickCustomDate(m_controller, context, m_period, start));
}

void ReportingPageState::scheduleRebuild()
{
    // The first signal of a burst queues the rebuild and the rest return here. If a period step
    // emits three signals in a row, one rebuild follows.
    if (m_rebuildQueued)
        return;
    // The queued call runs from the event loop, after the code that emitted the signals has
    // returned, so it sees the final values. With this as its context object, a call still pending
    // at destruction is dropped.
    m_rebuildQueued = true;
    // A present() in between has taken the values' place: nothing to redo.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_rebuildQueued)
                rebuild();
        },
        Qt::QueuedConnection);
}

// Reads everything at the time it runs, not at the time of the signal, so it can stand for any
// number of changes before it.
void ReportingPageState::rebuild()
{
    m_rebuildQueued = false;
    const AppSettings &settings = AppSettings::instance();
    ReportingPageInputs inputs;
    inputs.periodType = m_controller->periodType();
    inputs.period = m_controller->activePeriod();
    inputs.summary = m_controller->shownSummary();
    inputs.trend = m_controller->shownTrend();
    inputs.isLoading = m_controller->isLoading();
    inputs.currency = m_controller->selectedDisplayCurrency();
    inputs.usdRate = settings.usdRate();
    inputs.eurRate = settings.eurRate();
    inputs.numberLanguage = settings.numberLangCode();
    inputs.user = AuthController::instance().currentUser();
    present(inputs);
}

// Apart from the inputs it depends on the clock, for the current period, and on the active
// translation, for labels. Every member is replaced on each call, so nothing of the previous
// period lingers.
void ReportingPageState::present(const ReportingPageInputs &inputs)
{
    // Cancels a rebuild that is still queued, which would otherwise overwrite the values given
    // here. A change signalled later, even from a slot of changed(), queues a new one.
    m_rebuildQueued = false;
    const QString &language = inputs.numberLanguage;
    const std::optional<AppUser> &user = inputs.user;
    // With nothing loaded, the empty summary lets all the code below run without a special case,
    // and m_hasData becomes false.
    const ReportingSummary summary = inputs.summary.value_or(ReportingSummary::empty());
    const ReportingPeriod &period = inputs.period;
    const bool custom = inputs.periodType == ReportingPeriodType::Custom;

    // Kept for pickCustomDate(), so a picker starts from the period that is on screen.
    m_period = period;
    m_canAccess = ReportingAccessPolicy::canAccessReporting(user);
    m_isLoading = inputs.isLoading;
    m_hasData = summary.hasData;
    m_numberLanguage = language;
    m_periodType = inputs.periodType;
    m_periodTitle = ReportingPeriodLabel::primary(period);
    m_periodSubtitle = ReportingPeriodLabel::secondary(period).value_or(QString());
    // A custom range has no current counterpart, so the screen is told there is no step forward,
    // nothing to return to and no label for it.
    if (custom) {
        m_nextAllowed = false;
        m_atCurrentPeriod = true;
        m_currentPeriodLabel.clear();
    } else {
        // Resolves now to the period of the same type, which makes the two starts comparable. With
        // months and a date in May, April may step forward because it starts before May; May
        // itself may not.
        const ReportingPeriod current = ReportingPeriodResolver::resolve(reportingNow(), inputs.periodType);
        m_nextAllowed = period.start().isBefore(current.start());
        m_atCurrentPeriod = period.key() == current.key();
        m_currentPeriodLabel = LabelTranslation::translate(currentPeriodLabelKey(inputs.periodType));
    }
    // Both texts are filled for every period type, and the end shows the last included day rather
    // than the exclusive end.
    m_customStartText = formatOfferDate(inclusiveStartOf(period), language);
    m_customEndText = formatOfferDate(inclusiveEndOf(period), language);

    const bool commercial = ReportingAccessPolicy::canViewCommercialCards(user);
    const bool money = ReportingAccessPolicy::canViewProfitability(user);
    // Placeholders follow the permissions alone, because the figures are not known while loading.
    // The financial group can therefore show even if the profitability section turns out to be
    // absent.
    m_skeletonCommercial = commercial;
    m_skeletonProduction = m_canAccess;
    m_skeletonFinancial = money;

    // Which sections stand, in their fixed order, and where the one currency toolbar goes.
    const bool showProfitability = money && summary.showProfitabilitySection();
    // Cost data alone is enough to need the currency toolbar, even when the profitability section
    // is hidden.
    const bool moneyMatters = showProfitability || (money && summary.costBreakdown.hasCostData());
    m_sections.clear();
    if (commercial) {
        m_sections << QStringLiteral("offers") << QStringLiteral("orders") << QStringLiteral("conversion");
        // The trend section needs at least one point; the other commercial sections stand even
        // with zero figures.
        if (!inputs.trend.empty())
            m_sections << QStringLiteral("trend");
        m_sections << QStringLiteral("volume");
    }
    if (m_canAccess)
        m_sections << QStringLiteral("production");
    if (showProfitability)
        m_sections << QStringLiteral("profitability");
    // The cost section depends only on the permission, so it can appear without cost data, and
    // then without a toolbar.
    if (money)
        m_sections << QStringLiteral("cost");
    // The toolbar goes to the first money section shown. Its name is always in m_sections:
    // "profitability" is added under the same condition, and "cost" can only be chosen when money
    // is true.
    m_toolbarSection = showProfitability ? QStringLiteral("profitability") : moneyMatters ? QStringLiteral("cost") : QString();

    m_currencyCode = priceCurrencyDisplayCode(inputs.currency);
    m_currency = inputs.currency;
    // The euro rate comes before the dollar rate here and in convertedAmount() below. Both are
    // doubles, so a swap would compile unnoticed. No rate leaves an invalid QVariant.
    const std::optional<double> rate = ReportingCurrencyConverter::rateForCurrency(inputs.currency, inputs.eurRate, inputs.usdRate);
    m_currencyRate = rate ? QVariant(*rate) : QVariant();
    m_usdRate = inputs.usdRate;
    m_eurRate = inputs.eurRate;

    m_offerCards = volumeCards(summary.offers, kReportingOfferKeys, language);
    m_orderCards = volumeCards(summary.orders, kReportingOrderKeys, language);

    const ReportingProductionDeliveryStats &production = summary.productionDelivery;
    m_productionCards = {
        statCard(QStringLiteral("reporting_produced_count"), reportingCount(production.ordersProducedCount, language)),
        statCard(QStringLiteral("reporting_produced_volume"), ReportingDisplayFormatter::volume(production.ordersProducedVolumeM3, language)),
        statCard(QStringLiteral("reporting_delivered_count"), reportingCount(production.ordersDeliveredCount, language)),
        statCard(QStringLiteral("reporting_delivered_volume"),
                 ReportingDisplayFormatter::volume(production.ordersDeliveredVolumeM3, language)),
    };

    // The slices are numbers for the chart, taken from the clamped count: with 10 quotes and 12
    // conversions recorded, the converted slice is 10. Slices and legend must keep the same order
    // and colours.
    m_conversion = {
        {QStringLiteral("hasQuotes"), summary.offers.count > 0},
        {QStringLiteral("summaryText"), ReportingDisplayFormatter::conversionSummary(summary, language)},
        {QStringLiteral("slices"),
         QVariantList{
             QVariantMap{{QStringLiteral("value"), double(summary.convertedOffersForDisplay())},
                         {QStringLiteral("color"), ReportingChartColors::convertedQuotes()}},
             QVariantMap{{QStringLiteral("value"), double(summary.unconvertedOffers())},
                         {QStringLiteral("color"), ReportingChartColors::notConvertedQuotes()}},
         }},
        {QStringLiteral("legend"),
         QVariantList{
             legendEntry(ReportingChartColors::convertedQuotes(), LabelTranslation::translate(QStringLiteral("reporting_chart_converted"))),
             legendEntry(ReportingChartColors::notConvertedQuotes(), LabelTranslation::translate(QStringLiteral("reporting_chart_not_converted"))),
         }},
    };

    // These lists run in parallel: each point adds one entry to each, so the same index means the
    // same period, in the order the trend was given.
    QStringList trendLabels;
    QVariantList quoteCounts;
    QVariantList orderCounts;
    QVariantList profitPoints;
    for (const ReportingTrendPoint &point : inputs.trend) {
        const QString label = ReportingChartFormatter::periodLabel(point.period);
        trendLabels << label;
        quoteCounts << double(point.summary.offers.count);
        orderCounts << double(point.summary.orders.count);
        // Trend amounts stay in TRY, as the key names say; they are not converted to the selected
        // currency here.
        profitPoints << QVariantMap{
            {QStringLiteral("label"), label},
            {QStringLiteral("revenueExclVatTry"), point.summary.revenueExclVatTry},
            {QStringLiteral("totalCostTry"), point.summary.costBreakdown.totalCostTry},
            {QStringLiteral("revenueWithCostExclVatTry"), point.summary.revenueWithCostExclVatTry},
        };
    }
    m_quoteOrderTrend = {
        {QStringLiteral("legend"),
         QVariantList{
             legendEntry(ReportingChartColors::trendQuotes(), LabelTranslation::translate(QStringLiteral("reporting_offers_section"))),
             legendEntry(ReportingChartColors::trendOrders(), LabelTranslation::translate(QStringLiteral("reporting_orders_section"))),
         }},
        {QStringLiteral("labels"), trendLabels},
        {QStringLiteral("series"),
         QVariantList{
             QVariantMap{{QStringLiteral("values"), quoteCounts},
                         {QStringLiteral("color"), ReportingChartColors::trendQuotes()},
                         {QStringLiteral("filled"), true}},
             QVariantMap{{QStringLiteral("values"), orderCounts},
                         {QStringLiteral("color"), ReportingChartColors::trendOrders()},
                         {QStringLiteral("filled"), true}},
         }},
    };

    m_volumeChart = {{QStringLiteral("offers"), materialVolumes(summary.offers)},
                     {QStringLiteral("orders"), materialVolumes(summary.orders)}};

    // Turns a TRY amount into text in the selected currency. It accepts none, so a missing average
    // can be passed straight on. The captures are references, so the lambda must not be kept
    // beyond this call.
    const auto amount = [&](std::optional<double> amountTry) {
        return ReportingDisplayFormatter::convertedAmount(inputs.currency, language, amountTry, inputs.eurRate, inputs.usdRate);
    };
    const ReportingProfitabilityStats profit = summary.displayProfitability();
    // The record holds raw TRY values and counts, while the rows hold finished text. Both come
    // from the one profit object, so they cannot disagree about which orders were included.
    m_profitability = {
        {QStringLiteral("hasRevenue"), profit.revenueTry > 0},
        {QStringLiteral("hasProfitData"), profit.hasProfitData()},
        {QStringLiteral("record"),
         QVariantMap{
             {QStringLiteral("revenueTry"), profit.revenueTry},
             {QStringLiteral("revenueWithCostTry"), profit.revenueWithCostTry},
             {QStringLiteral("totalCostTry"), profit.totalCostTry},
             {QStringLiteral("ordersApproved"), double(profit.ordersApproved)},
             {QStringLiteral("ordersApprovedWithCost"), double(profit.ordersApprovedWithCost)},
         }},
        {QStringLiteral("rows"),
         QVariantList{
             statCard(QStringLiteral("reporting_gross_margin"),
                      ReportingDisplayFormatter::marginPercent(profit.grossMarginPercent(), language)),
             statCard(QStringLiteral("reporting_orders_approved"), reportingCount(profit.ordersApproved, language)),
             statCard(QStringLiteral("reporting_average_revenue"), amount(profit.averageRevenueTry())),
             statCard(QStringLiteral("reporting_average_profit"), amount(profit.averageProfitTry())),
         }},
        {QStringLiteral("trendPoints"), profitPoints},
    };

    const ReportingCostBreakdown &costs = summary.costBreakdown;
    // The share is worked out from the TRY part and placed in the label, so it stays the same when
    // the currency changes; only the value is converted. The label here is translated text, not a
    // key as in statCard().
    const auto costRow = [&](const QString &key, double part, const QColor &color) {
        const QString label = ReportingDisplayFormatter::labelWithShare(LabelTranslation::translateTitleCase(key), language,
                                                                        costs.sharePercentOf(part));
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), amount(part)}, {QStringLiteral("color"), color}};
    };
    // Looks at the four parts and not at the total, since the ring is drawn from the parts. A
    // total of 500 with all four parts at 0 gives no donut.
    const bool anyPart =
        costs.materialCostTry > 0 || costs.productionLaborCostTry > 0 || costs.assemblyLaborCostTry > 0 || costs.shippingCostTry > 0;
    // "show" and "showDonut" are separate conditions, so the rows can appear without the ring.
    m_costBreakdown = {
        {QStringLiteral("show"), summary.showCostBreakdown()},
        {QStringLiteral("showDonut"), anyPart},
        {QStringLiteral("breakdown"),
         QVariantMap{
             {QStringLiteral("materialCostTry"), costs.materialCostTry},
             {QStringLiteral("productionLaborCostTry"), costs.productionLaborCostTry},
             {QStringLiteral("assemblyLaborCostTry"), costs.assemblyLaborCostTry},
             {QStringLiteral("shippingCostTry"), costs.shippingCostTry},
             {QStringLiteral("totalCostTry"), costs.totalCostTry},
         }},
        {QStringLiteral("rows"),
         QVariantList{
             costRow(QStringLiteral("reporting_cost_material"), costs.materialCostTry, ReportingChartColors::materialCost()),
             costRow(QStringLiteral("reporting_cost_production_labor"), costs.productionLaborCostTry, ReportingChartColors::productionLaborCost()),
             costRow(QStringLiteral("reporting_cost_assembly_labor"), costs.assemblyLaborCostTry, ReportingChartColors::assemblyLaborCost()),
             costRow(QStringLiteral("reporting_cost_shipping"), costs.shippingCostTry, ReportingChartColors::shippingCost()),
         }},
    };

    // Every property shares this one signal, so it comes last: emitted earlier, bindings would
    // read a mix of old and new values.
    emit changed();
}

} // namespace quorvalin
