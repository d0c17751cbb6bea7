#pragma once

#include "features/auth/models/app_user.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "features/reporting/models/reporting_summary.h"
#include "features/reporting/models/reporting_trend_point.h"
#include "features/reporting/pages/reporting_page_state.h"
#include "platform/clock/clock.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace quorvalin::test {

// Users, periods and figures of the report page's tests and previews. "Now" is the clock's.
class ReportingPageFixtures {
public:
    // "manager", "financial" (all records with money), "viewAll", "production", "sales" or
    // "none" (no reporting right); anything else signs out.
    static std::optional<AppUser> userOfKind(const QString &kind)
    {
        const AppUser base(QStringLiteral("reporter"), QStringLiteral("Reporter"), QStringLiteral("reporter@firma.test"));
        if (kind == QLatin1String("manager"))
            return base.copyWith({.isManager = true});
        if (kind == QLatin1String("financial"))
            return base.copyWith({.viewAllRecords = true, .viewFinancialRecords = true});
        if (kind == QLatin1String("viewAll"))
            return base.copyWith({.viewAllRecords = true});
        if (kind == QLatin1String("production"))
            return base.copyWith({.enterProductionStages = true});
        if (kind == QLatin1String("sales"))
            return base.copyWith({.createQuotes = true});
        if (kind == QLatin1String("none"))
            return base;
        return std::nullopt;
    }

    // "full": a month with quotes, orders, production, revenue and costs; "loss": the same with
    // costs above revenue; "costOnly": costs without revenue or approvals; "noMoney": figures
    // without revenue or costs; "noQuotes": orders and production only; "empty": no data.
    static ReportingSummary summaryOf(const QString &dataSet)
    {
        if (dataSet == QLatin1String("empty"))
            return ReportingSummary::empty();
        ReportingSummary s;
        s.offers = {.count = 24, .totalVolumeM3 = 1386.5, .stainlessCount = 9, .stainlessVolumeM3 = 612.25,
                    .galvanizedCount = 15, .galvanizedVolumeM3 = 774.25};
        s.orders = {.count = 11, .totalVolumeM3 = 640, .stainlessCount = 4, .stainlessVolumeM3 = 288,
                    .galvanizedCount = 7, .galvanizedVolumeM3 = 352};
        s.offersConverted = 9;
        s.productionDelivery = {.ordersProducedCount = 8, .ordersProducedVolumeM3 = 472.5, .ordersDeliveredCount = 6,
                                .ordersDeliveredVolumeM3 = 318};
        s.costBreakdown = {.materialCostTry = 1840000, .productionLaborCostTry = 412500, .assemblyLaborCostTry = 236000,
                           .shippingCostTry = 118400, .totalCostTry = 2606900};
        s.revenueExclVatTry = 3480000;
        s.revenueWithCostExclVatTry = 3215000;
        s.ordersApproved = 9;
        s.ordersApprovedWithCost = 8;
        if (dataSet == QLatin1String("loss")) {
            s.revenueExclVatTry = 2150000;
            s.revenueWithCostExclVatTry = 2150000;
        } else if (dataSet == QLatin1String("costOnly")) {
            s.revenueExclVatTry = 0;
            s.revenueWithCostExclVatTry = 0;
            s.ordersApproved = 0;
            s.ordersApprovedWithCost = 0;
        } else if (dataSet == QLatin1String("noMoney")) {
            s.revenueExclVatTry = 0;
            s.revenueWithCostExclVatTry = 0;
            s.ordersApproved = 0;
            s.ordersApprovedWithCost = 0;
            s.costBreakdown = {};
        } else if (dataSet == QLatin1String("noQuotes")) {
            s.offers = {};
            s.offersConverted = 0;
        }
        s.hasData = true;
        return s;
    }

    // The six periods up to the given one, each with a share of the fixture's figures.
    static std::vector<ReportingTrendPoint> trendUpTo(const ReportingPeriod &period, const QString &dataSet)
    {
        std::vector<ReportingTrendPoint> points;
        if (period.type() == ReportingPeriodType::Custom || dataSet == QLatin1String("empty"))
            return points;
        ReportingPeriod at = period;
        for (int i = 0; i < 5; ++i)
            at = ReportingPeriodResolver::previous(at);
        const int offerCounts[6] = {14, 19, 11, 22, 17, 24};
        const int orderCounts[6] = {6, 9, 5, 10, 8, 11};
        for (int i = 0; i < 6; ++i) {
            ReportingSummary s = summaryOf(dataSet);
            s.offers.count = offerCounts[i];
            s.orders.count = orderCounts[i];
            s.revenueExclVatTry *= (0.6 + 0.08 * i);
            s.revenueWithCostExclVatTry *= (0.6 + 0.08 * i);
            s.costBreakdown.totalCostTry *= (0.7 + 0.05 * i);
            points.push_back({at, s});
            at = ReportingPeriodResolver::next(at);
        }
        return points;
    }

    // options: user (a kind, default "manager"), data (a data set, default "full"), type "week" |
    // "month" | "year" | "custom" (default "month"), back (periods before the current one),
    // loading, currency "TL" | "USD" | "EUR", usdRate, eurRate, lang (number language).
    static ReportingPageInputs inputsOf(const QVariantMap &options)
    {
        const QString type = options.value(QStringLiteral("type"), QStringLiteral("month")).toString();
        const QString dataSet = options.value(QStringLiteral("data"), QStringLiteral("full")).toString();
        ReportingPageInputs inputs;
        inputs.periodType = type == QLatin1String("week")     ? ReportingPeriodType::Week
                            : type == QLatin1String("year")   ? ReportingPeriodType::Year
                            : type == QLatin1String("custom") ? ReportingPeriodType::Custom
                                                              : ReportingPeriodType::Month;
        const LocalDateTime now = LocalDateTime::fromMicrosecondsSinceEpoch(Clock::instance().nowMicrosecondsSinceEpoch(), true);
        if (inputs.periodType == ReportingPeriodType::Custom) {
            inputs.period = ReportingPeriodResolver::resolveCustomRange(QDate(2026, 1, 5), QDate(2026, 3, 17));
        } else {
            inputs.period = ReportingPeriodResolver::resolve(now, inputs.periodType);
            for (int back = options.value(QStringLiteral("back")).toInt(); back > 0; --back)
                inputs.period = ReportingPeriodResolver::previous(inputs.period);
        }
        inputs.summary = summaryOf(dataSet);
        inputs.trend = trendUpTo(inputs.period, dataSet);
        inputs.isLoading = options.value(QStringLiteral("loading")).toBool();
        inputs.currency = priceCurrencyFromDisplayCode(options.value(QStringLiteral("currency"), QStringLiteral("TL")).toString());
        inputs.usdRate = options.value(QStringLiteral("usdRate"), 38.45).toDouble();
        inputs.eurRate = options.value(QStringLiteral("eurRate"), 41.9).toDouble();
        inputs.numberLanguage = options.value(QStringLiteral("lang"), QStringLiteral("en")).toString();
        inputs.user = userOfKind(options.value(QStringLiteral("user"), QStringLiteral("manager")).toString());
        return inputs;
    }

};

} // namespace quorvalin::test
