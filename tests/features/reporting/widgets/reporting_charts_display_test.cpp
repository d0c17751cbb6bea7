#include "features/reporting/widgets/reporting_charts_display.h"

#include "common/mosaro/mosaro_attribute_chip_style.h"
#include "features/reporting/widgets/reporting_chart_values.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(ReportingChartsDisplayTest, CostDonutSideFromWidthAndTextScale)
{
    struct Case {
        double width;
        double textScale;
        double side;
    };
    const Case cases[] = {
        {290, 1, 168},   {1000, 0.8, 168}, {400, 1.2, 140}, {400, 1.3125, 128}, {400, 2, 128},
        {250, 1, 145},   {221, 1, 128.18}, {220, 1, 128},   {0, 1, 128},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " at " << c.textScale);
        EXPECT_NEAR(ReportingChartsDisplay::costDonutSide(c.width, c.textScale), c.side, 1e-9);
    }
}

TEST(ReportingChartsDisplayTest, CostSlicesInOrderAndOnlyFromTheFourParts)
{
    const QVariantMap breakdown = {{"materialCostTry", 100}, {"productionLaborCostTry", 0}, {"assemblyLaborCostTry", 25.5},
                                   {"shippingCostTry", 4},   {"totalCostTry", 129.5}};
    EXPECT_TRUE(ReportingChartsDisplay::hasCostParts(breakdown));
    const std::vector<ReportingPieSlice> slices = ReportingChartValues::slicesFrom(ReportingChartsDisplay::costSlices(breakdown));
    EXPECT_EQ(slices, (std::vector<ReportingPieSlice>{{100, QColor("#F97316")}, {25.5, QColor("#EC4899")}, {4, QColor("#06B6D4")}}));
    const QVariantList all = ReportingChartsDisplay::costSlices({{"productionLaborCostTry", 1}});
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(ReportingChartValues::colorOf(all[1].toMap().value("color")), QColor("#8B5CF6"));

    EXPECT_FALSE(ReportingChartsDisplay::hasCostParts({{"totalCostTry", 500}}));
    EXPECT_FALSE(ReportingChartsDisplay::hasCostParts({{"materialCostTry", -3}, {"shippingCostTry", 0}}));
    EXPECT_FALSE(ReportingChartsDisplay::hasCostParts({}));
}

TEST(ReportingChartsDisplayTest, VolumeWeightsKeepASliver)
{
    const std::pair<double, int> cases[] = {{0.0004, 1}, {0.0015, 2}, {2, 2000}, {0, 1}, {12.3456, 12346}};
    for (const auto &[cubicMetres, weight] : cases) {
        SCOPED_TRACE(cubicMetres);
        EXPECT_EQ(ReportingChartsDisplay::volumeWeight(cubicMetres), weight);
    }
}

TEST(ReportingChartsDisplayTest, VolumeRowsFromStainlessAndGalvanized)
{
    const QVariantMap offers = {{"stainlessVolumeM3", 0.0004}, {"galvanizedVolumeM3", 2}, {"totalVolumeM3", 99}};
    const QVariantMap orders = {{"stainlessVolumeM3", -1}, {"galvanizedVolumeM3", 0}};
    const QVariantList rows = ReportingChartsDisplay::volumeRows(offers, orders, "en", false);
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap row = rows[0].toMap();
    EXPECT_EQ(row.value("labelKey").toString(), "reporting_offers_section");
    const QVariantList segments = row.value("segments").toList();
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0].toMap().value("weight").toInt(), 1);
    EXPECT_EQ(segments[1].toMap().value("weight").toInt(), 2000);
    EXPECT_EQ(ReportingChartValues::colorOf(segments[0].toMap().value("color")),
              MosaroAttributeChipStyle::resolve(false, MosaroAttributeChipVariant::Blue).foreground);
    EXPECT_EQ(ReportingChartValues::colorOf(segments[1].toMap().value("color")),
              MosaroAttributeChipStyle::resolve(false, MosaroAttributeChipVariant::Grey).foreground);
    const QVariantList legend = row.value("legend").toList();
    ASSERT_EQ(legend.size(), 2);
    EXPECT_EQ(legend[0].toMap().value("labelKey").toString(), "reporting_chart_stainless");
    EXPECT_NEAR(legend[0].toMap().value("sharePercent").toDouble(), 0.0004 / 2.0004 * 100, 1e-12);
    EXPECT_NEAR(legend[1].toMap().value("sharePercent").toDouble(), 2 / 2.0004 * 100, 1e-12);

    // Only the present material gets a segment; both rows kept in order.
    const QVariantList both = ReportingChartsDisplay::volumeRows({{"galvanizedVolumeM3", 1}}, {{"stainlessVolumeM3", 3}}, "en", true);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1].toMap().value("labelKey").toString(), "reporting_orders_section");
    EXPECT_EQ(both[0].toMap().value("segments").toList().size(), 1);
    EXPECT_EQ(ReportingChartValues::colorOf(both[1].toMap().value("segments").toList()[0].toMap().value("color")),
              ReportingChartsDisplay::materialBadgeColor(true, true));
    EXPECT_TRUE(ReportingChartsDisplay::volumeRows({}, {}, "en", false).isEmpty());
}

TEST(ReportingChartsDisplayTest, InvalidRatesHideTheBarsAndCountTrendPointsAsZero)
{
    const QVariantMap profitability = {{"revenueTry", 1000}, {"revenueWithCostTry", 800}, {"totalCostTry", 500}};
    for (double rate : {0.0, -2.0, std::nan("")}) {
        SCOPED_TRACE(rate);
        EXPECT_TRUE(ReportingChartsDisplay::profitabilityBars(profitability, "en", 0, rate, 40).isEmpty());
        EXPECT_TRUE(ReportingChartsDisplay::profitabilityBars(profitability, "en", 1, 35, rate).isEmpty());
        const QVariantMap trend = ReportingChartsDisplay::profitabilityTrend(
            {QVariantMap{{"label", "W07"}, {"revenueExclVatTry", 100}, {"totalCostTry", 40}, {"revenueWithCostExclVatTry", 90}}}, 0,
            rate, 40);
        EXPECT_FALSE(trend.value("hasValues").toBool());
        EXPECT_EQ(trend.value("labels").toStringList(), QStringList{"W07"});
    }
}

TEST(ReportingChartValuesTest, ReadsQmlValues)
{
    EXPECT_EQ(ReportingChartValues::colorOf(QVariant(QStringLiteral("#10B981"))), QColor(0x10, 0xB9, 0x81));
    EXPECT_EQ(ReportingChartValues::colorOf(QVariant(QColor(Qt::red))), QColor(Qt::red));
    EXPECT_FALSE(ReportingChartValues::colorOf(QVariant(3)).isValid());
    EXPECT_EQ(ReportingChartValues::numberOf(QVariant(std::nan(""))), 0);
    EXPECT_EQ(ReportingChartValues::numberOf(QVariant(QStringLiteral("x"))), 0);
    const std::vector<ReportingLineSeries> series = ReportingChartValues::seriesFrom(
        {QVariantMap{{"values", QVariantList{1, 2.5, "x"}}, {"color", "#3B82F6"}, {"filled", true}}, QVariantMap{}});
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0], (ReportingLineSeries{{1, 2.5, 0}, QColor("#3B82F6"), true}));
    EXPECT_TRUE(series[1].values.empty());
    EXPECT_FALSE(series[1].filled);
}

TEST(ReportingChartsDisplayTest, ProfitabilityBarsInTheDisplayCurrency)
{
    struct Bar {
        const char *labelKey;
        const char *valueText;
        QColor color;
        double fraction;
    };
    struct Case {
        const char *name;
        QVariantMap profitability;
        int currency;
        const char *language;
        std::vector<Bar> bars;
    };
    const Case cases[] = {
        {"profit in TL",
         {{"revenueTry", 1000}, {"revenueWithCostTry", 900}, {"totalCostTry", 400}},
         2,
         "en",
         {{"reporting_total_revenue", "1,000.00 TL", QColor("#2563EB"), 1},
          {"reporting_total_cost", "400.00 TL", QColor("#F97316"), 0.4},
          {"reporting_gross_profit", "500.00 TL", QColor("#16A34A"), 0.5}}},
        {"loss in USD at 40, scaled by its size",
         {{"revenueTry", 2000}, {"revenueWithCostTry", 1000}, {"totalCostTry", 4000}},
         0,
         "de",
         {{"reporting_total_revenue", "50,00 USD", QColor("#2563EB"), 0.5},
          {"reporting_total_cost", "100,00 USD", QColor("#F97316"), 1},
          {"reporting_chart_loss", "-75,00 USD", QColor("#DC2626"), 0.75}}},
        {"nothing at all: no fill",
         {},
         1,
         "en",
         {{"reporting_total_revenue", "0.00 EUR", QColor("#2563EB"), 0},
          {"reporting_total_cost", "0.00 EUR", QColor("#F97316"), 0},
          {"reporting_gross_profit", "0.00 EUR", QColor("#16A34A"), 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantList bars = ReportingChartsDisplay::profitabilityBars(c.profitability, c.language, c.currency, 40, 50);
        ASSERT_EQ(bars.size(), static_cast<qsizetype>(c.bars.size()));
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            const QVariantMap bar = bars[static_cast<qsizetype>(i)].toMap();
            EXPECT_EQ(bar.value("labelKey").toString(), c.bars[i].labelKey);
            EXPECT_EQ(bar.value("valueText").toString(), QString::fromUtf8(c.bars[i].valueText));
            EXPECT_EQ(ReportingChartValues::colorOf(bar.value("color")), c.bars[i].color);
            EXPECT_DOUBLE_EQ(bar.value("fraction").toDouble(), c.bars[i].fraction);
        }
    }
}

TEST(ReportingChartsDisplayTest, ProfitabilityTrendSeriesInTheDisplayCurrency)
{
    const QVariantList points = {
        QVariantMap{{"label", "Jan"}, {"revenueExclVatTry", 500}, {"totalCostTry", 300}, {"revenueWithCostExclVatTry", 200}},
        QVariantMap{{"label", "Feb"}, {"revenueExclVatTry", 1000}, {"totalCostTry", 250}, {"revenueWithCostExclVatTry", 750}},
    };
    const QVariantMap trend = ReportingChartsDisplay::profitabilityTrend(points, 1, 40, 50);
    EXPECT_TRUE(trend.value("hasValues").toBool());
    EXPECT_EQ(trend.value("labels").toStringList(), (QStringList{"Jan", "Feb"}));
    const std::vector<ReportingLineSeries> series = ReportingChartValues::seriesFrom(trend.value("series").toList());
    // The loss of January stays in the series; the line chart draws it at 0.
    EXPECT_EQ(series, (std::vector<ReportingLineSeries>{{{10, 20}, QColor("#2563EB"), false},
                                                        {{6, 5}, QColor("#F97316"), false},
                                                        {{-2, 10}, QColor("#16A34A"), false}}));
    const QVariantList zero = {QVariantMap{{"label", "Jan"}}, QVariantMap{{"label", "Feb"}, {"totalCostTry", 0}}};
    EXPECT_FALSE(ReportingChartsDisplay::profitabilityTrend(zero, 2, 40, 50).value("hasValues").toBool());
}
