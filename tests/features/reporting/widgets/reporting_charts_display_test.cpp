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
