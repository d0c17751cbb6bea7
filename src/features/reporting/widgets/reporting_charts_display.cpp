/*
 * Turns the record maps held by QML into values that are ready to draw: colours, sizes, bar
 * fractions, line series and volume segments. The invokable functions are static and share no
 * state, so a call needs no earlier one. Money is read from the Try fields, converted to the
 * currency being shown and only then scaled or formatted, while volumes go from cubic metres to
 * integer weights and percentage shares. Small map builders in the unnamed namespace fix the key
 * names that readers of the maps depend on.
 */
#include "features/reporting/widgets/reporting_charts_display.h"

#include "common/mosaro/mosaro_attribute_chip_style.h"
#include "features/calculator/models/price_currency.h"
#include "features/reporting/constants/reporting_chart_colors.h"
#include "features/reporting/utils/reporting_currency_converter.h"
#include "features/reporting/utils/reporting_display_formatter.h"
#include "features/reporting/widgets/reporting_chart_values.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

constexpr double kDonutLargest = 168;
constexpr double kDonutSmallest = 128;
constexpr double kDonutWidthShare = 0.58;
// Text scales above this no longer shrink the donut. At 1.35 the quotient is about 124, which the
// smallest side then lifts to 128.
constexpr double kDonutTextScaleLimit = 1.35;

// Takes a raw int and matches it against the enum's values. Anything that is neither dollar nor
// euro, an unknown number included, falls back to Tl instead of failing.
PriceCurrency currencyOf(int value)
{
    switch (value) {
    case static_cast<int>(PriceCurrency::Usd):
        return PriceCurrency::Usd;
    case static_cast<int>(PriceCurrency::Eur):
        return PriceCurrency::Eur;
    default:
        return PriceCurrency::Tl;
    }
}

// The numeric map fields are all read through here, so numberOf alone decides what a missing or
// non-numeric entry becomes.
double figure(const QVariantMap &map, const char *key)
{
    return ReportingChartValues::numberOf(map.value(QLatin1String(key)));
}

QVariantMap slice(double value, const QColor &color)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("color"), color}};
}

// The fraction is the bar's length relative to the longest one, so it stays within 0 to 1 as long
// as scale is the group's largest magnitude. The absolute value gives a loss a positive length,
// and the test on scale avoids 0 / 0 when all amounts are zero.
QVariantMap bar(const char *labelKey, const QString &valueText, const QColor &color, double value, double scale)
{
    return {{QStringLiteral("labelKey"), QLatin1String(labelKey)},
            {QStringLiteral("valueText"), valueText},
            {QStringLiteral("color"), color},
            {QStringLiteral("fraction"), scale > 0 ? std::abs(value) / scale : 0.0}};
}

// Marked as not filled, so the line chart geometry builds no area under a series made here.
QVariantMap series(const QVariantList &values, const QColor &color)
{
    return {{QStringLiteral("values"), values}, {QStringLiteral("color"), color}, {QStringLiteral("filled"), false}};
}

// Written as a test for positive values so that NaN, which is never greater than 0, becomes 0 just
// as negative values do.
double positiveOrZero(double value)
{
    return value > 0 ? value : 0;
}

} // namespace

// These getters use the same ReportingChartColors functions as the slices, bars and series below,
// so a legend bound to a property matches the drawn shape. The properties are CONSTANT, so a
// colour that changed at run time would not reach existing bindings.
QColor ReportingChartsDisplay::convertedColor() const { return ReportingChartColors::convertedQuotes(); }
QColor ReportingChartsDisplay::notConvertedColor() const { return ReportingChartColors::notConvertedQuotes(); }
QColor ReportingChartsDisplay::trendQuotesColor() const { return ReportingChartColors::trendQuotes(); }
QColor ReportingChartsDisplay::trendOrdersColor() const { return ReportingChartColors::trendOrders(); }
QColor ReportingChartsDisplay::materialCostColor() const { return ReportingChartColors::materialCost(); }
QColor ReportingChartsDisplay::productionLaborCostColor() const { return ReportingChartColors::productionLaborCost(); }
QColor ReportingChartsDisplay::assemblyLaborCostColor() const { return ReportingChartColors::assemblyLaborCost(); }
QColor ReportingChartsDisplay::shippingCostColor() const { return ReportingChartColors::shippingCost(); }
QColor ReportingChartsDisplay::revenueColor() const { return ReportingChartColors::revenue(); }
QColor ReportingChartsDisplay::costColor() const { return ReportingChartColors::cost(); }
QColor ReportingChartsDisplay::grossProfitColor() const { return ReportingChartColors::grossProfit(); }
QColor ReportingChartsDisplay::grossLossColor() const { return ReportingChartColors::grossLoss(); }

double ReportingChartsDisplay::costDonutSide(double availableWidth, double textScale)
{
    // A non-finite scale counts as 1. The check has to come before the clamp, because std::clamp
    // hands a NaN straight back.
    const double scale = std::clamp(std::isfinite(textScale) ? textScale : 1.0, 1.0, kDonutTextScaleLimit);
    const double width = std::isfinite(availableWidth) ? availableWidth : 0.0;
    // At text scale 1, a width of 250 gives 0.58 × 250 = 145. A width of 200 gives 116, which the
    // final clamp raises to 128, so in a narrow area the side exceeds its usual share.
    const double side = std::min({kDonutLargest / scale, kDonutWidthShare * width, kDonutLargest});
    return std::clamp(side, kDonutSmallest, kDonutLargest);
}

// costSlices returns four entries even when all are zero, so the length of its list does not tell
// whether there is anything to draw; this test does.
bool ReportingChartsDisplay::hasCostParts(const QVariantMap &breakdown)
{
    return figure(breakdown, "materialCostTry") > 0 || figure(breakdown, "productionLaborCostTry") > 0
           || figure(breakdown, "assemblyLaborCostTry") > 0 || figure(breakdown, "shippingCostTry") > 0;
}

// The order is fixed and zero parts stay in the list, so a slice keeps its index whatever the
// figures are.
QVariantList ReportingChartsDisplay::costSlices(const QVariantMap &breakdown)
{
    return {slice(figure(breakdown, "materialCostTry"), ReportingChartColors::materialCost()),
            slice(figure(breakdown, "productionLaborCostTry"), ReportingChartColors::productionLaborCost()),
            slice(figure(breakdown, "assemblyLaborCostTry"), ReportingChartColors::assemblyLaborCost()),
            slice(figure(breakdown, "shippingCostTry"), ReportingChartColors::shippingCost())};
}

QVariantList ReportingChartsDisplay::profitabilityBars(const QVariantMap &profitability, const QString &numberLanguage,
                                                       int currency, double usdRate, double eurRate)
{
    const PriceCurrency shown = currencyOf(currency);
    const double revenueTry = figure(profitability, "revenueTry");
    const double costTry = figure(profitability, "totalCostTry");
    // Profit starts from revenueWithCostTry, not from the revenue in the first bar, so the bars
    // need not add up. With revenueTry 1000, revenueWithCostTry 900 and totalCostTry 800, the
    // profit is 100, not 200.
    const double profitTry = figure(profitability, "revenueWithCostTry") - costTry;
    // The euro rate is passed before the dollar rate, the reverse of this function's own
    // parameters. Both are plain doubles, so the compiler would not notice a swap.
    const std::optional<double> revenue = ReportingCurrencyConverter::convertTryAmount(revenueTry, shown, eurRate, usdRate);
    const std::optional<double> cost = ReportingCurrencyConverter::convertTryAmount(costTry, shown, eurRate, usdRate);
    const std::optional<double> profit = ReportingCurrencyConverter::convertTryAmount(profitTry, shown, eurRate, usdRate);
    if (!revenue || !cost || !profit)
        return {};
    // One common scale keeps the bars comparable: amounts of 1000, 800 and -300 give a scale of
    // 1000 and fractions of 1, 0.8 and 0.3.
    const double scale = std::max({std::abs(*revenue), std::abs(*cost), std::abs(*profit)});
    const auto text = [&](double value) { return ReportingDisplayFormatter::currencyAmount(value, numberLanguage, shown); };
    // A loss changes the label key and the colour, while the text is still formatted from the
    // signed amount. Exactly zero counts as profit.
    const bool isLoss = *profit < 0;
    return {bar("reporting_total_revenue", text(*revenue), ReportingChartColors::revenue(), *revenue, scale),
            bar("reporting_total_cost", text(*cost), ReportingChartColors::cost(), *cost, scale),
            bar(isLoss ? "reporting_chart_loss" : "reporting_gross_profit", text(*profit),
                isLoss ? ReportingChartColors::grossLoss() : ReportingChartColors::grossProfit(), *profit, scale)};
}

QVariantMap ReportingChartsDisplay::profitabilityTrend(const QVariantList &points, int currency, double usdRate,
                                                       double eurRate)
{
    const PriceCurrency shown = currencyOf(currency);
    // A failed conversion yields 0 instead of dropping the point, so the value lists stay aligned
    // with the labels by index.
    const auto converted = [&](double amountTry) {
        return ReportingCurrencyConverter::convertTryAmount(amountTry, shown, eurRate, usdRate).value_or(0.0);
    };
    QStringList labels;
    QVariantList revenues;
    QVariantList costs;
    QVariantList profits;
    bool hasValues = false;
    for (const QVariant &entry : points) {
        const QVariantMap point = entry.toMap();
        const double costTry = figure(point, "totalCostTry");
        // The trend reads the ExclVat revenue fields, unlike the bars, so its points need not sum
        // to the bars' amounts.
        const double revenue = converted(figure(point, "revenueExclVatTry"));
        const double cost = converted(costTry);
        const double profit = converted(figure(point, "revenueWithCostExclVatTry") - costTry);
        // Tested after conversion, so points whose conversions all gave nothing do not count. One
        // non-zero amount, even a negative one, is enough.
        hasValues = hasValues || revenue != 0 || cost != 0 || profit != 0;
        labels.push_back(point.value(QStringLiteral("label")).toString());
        revenues.push_back(revenue);
        costs.push_back(cost);
        profits.push_back(profit);
    }
    return {{QStringLiteral("labels"), labels},
            {QStringLiteral("series"),
             QVariantList{series(revenues, ReportingChartColors::revenue()), series(costs, ReportingChartColors::cost()),
                          series(profits, ReportingChartColors::grossProfit())}},
            {QStringLiteral("hasValues"), hasValues}};
}

QVariantList ReportingChartsDisplay::volumeRows(const QVariantMap &offers, const QVariantMap &orders,
                                                const QString &numberLanguage, bool isDark)
{
    QVariantList rows;
    // Builds one row and appends it to rows. A return in here leaves only the lambda, so offers
    // without volume do not keep the orders row from being added.
    const auto addRow = [&](const char *labelKey, const QVariantMap &stats) {
        const double stainless = positiveOrZero(figure(stats, "stainlessVolumeM3"));
        const double galvanized = positiveOrZero(figure(stats, "galvanizedVolumeM3"));
        const double total = stainless + galvanized;
        if (!(total > 0))
            return;
        QVariantList segments;
        QVariantList legend;
        // Adds a segment and its legend entry together, so both lists share index and colour.
        // Volumes of 1.5 stainless and 0.5 galvanized give weights 1500 and 500 and shares 75 and
        // 25.
        const auto addSegment = [&](double cubicMetres, bool isStainless, const char *materialKey) {
            // An absent material must be skipped here, because volumeWeight returns at least 1 and
            // would still give it a sliver.
            if (!(cubicMetres > 0))
                return;
            const QColor color = materialBadgeColor(isDark, isStainless);
            segments.push_back(QVariantMap{{QStringLiteral("weight"), volumeWeight(cubicMetres)},
                                           {QStringLiteral("color"), color}});
            legend.push_back(QVariantMap{{QStringLiteral("color"), color},
                                         {QStringLiteral("labelKey"), QLatin1String(materialKey)},
                                         {QStringLiteral("sharePercent"), cubicMetres / total * 100}});
        };
        addSegment(stainless, true, "reporting_chart_stainless");
        addSegment(galvanized, false, "reporting_chart_galvanized");
        rows.push_back(QVariantMap{{QStringLiteral("labelKey"), QLatin1String(labelKey)},
                                   {QStringLiteral("totalText"), ReportingDisplayFormatter::volume(total, numberLanguage)},
                                   {QStringLiteral("segments"), segments},
                                   {QStringLiteral("legend"), legend}});
    };
    addRow("reporting_offers_section", offers);
    addRow("reporting_orders_section", orders);
    return rows;
}

QString ReportingChartsDisplay::labelWithShare(const QString &label, const QString &numberLanguage,
                                               const QVariant &sharePercent)
{
    bool ok = false;
    const double share = sharePercent.toDouble(&ok);
    return ReportingDisplayFormatter::labelWithShare(label, numberLanguage,
                                                     ok && std::isfinite(share) ? std::optional<double>(share) : std::nullopt);
}

int ReportingChartsDisplay::volumeWeight(double cubicMetres)
{
    // Caught before the cast, since converting NaN to int is undefined. For finite input, rounding
    // precedes the lower bound: 0.0002 becomes 0.2, rounds to 0 and is raised to 1.
    if (!std::isfinite(cubicMetres))
        return 1;
    // Held below the int range; the weights only need to keep their ratio.
    return static_cast<int>(std::clamp(std::round(cubicMetres * 1000), 1.0, 1e9));
}

// The colour comes from the attribute chip style, so a change there also recolours the volume
// segments and their legend.
QColor ReportingChartsDisplay::materialBadgeColor(bool isDark, bool stainless)
{
    return MosaroAttributeChipStyle::resolve(isDark, stainless ? MosaroAttributeChipVariant::Blue : MosaroAttributeChipVariant::Grey)
        .foreground;
}

} // namespace quorvalin
