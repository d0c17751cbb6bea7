#include "features/reporting/widgets/reporting_exploded_pie_chart.h"
#include "features/reporting/widgets/reporting_line_chart.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(ReportingChartItemsTest, PieTakesNewSlicesOnlyWhenTheirFiguresDiffer)
{
    ReportingExplodedPieChart pie;
    QSignalSpy changed(&pie, &ReportingExplodedPieChart::slicesChanged);
    QSignalSpy presence(&pie, &ReportingExplodedPieChart::hasSlicesChanged);
    EXPECT_FALSE(pie.hasSlices());
    const auto slices = [](double first, double second) {
        return QVariantList{QVariantMap{{"value", first}, {"color", "#10B981"}},
                            QVariantMap{{"value", second}, {"color", "#94A3B8"}}};
    };
    pie.setSlices(slices(0, 0));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(pie.hasSlices());
    pie.setSlices(slices(3, 9));
    pie.setSlices(slices(3, 9));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(presence.count(), 1);
    EXPECT_TRUE(pie.hasSlices());
    pie.setSlices(slices(3, 10));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(presence.count(), 1);
    pie.setSlices({});
    EXPECT_FALSE(pie.hasSlices());
    EXPECT_EQ(presence.count(), 2);
}

TEST(ReportingChartItemsTest, LineChartTakesNewSeriesOnlyWhenTheirFiguresDiffer)
{
    ReportingLineChart chart;
    QSignalSpy series(&chart, &ReportingLineChart::seriesChanged);
    QSignalSpy labels(&chart, &ReportingLineChart::labelsChanged);
    QSignalSpy dark(&chart, &ReportingLineChart::isDarkChanged);
    const auto make = [](double last) {
        return QVariantList{QVariantMap{{"values", QVariantList{1, 2, last}}, {"color", "#3B82F6"}, {"filled", true}}};
    };
    chart.setSeries(make(3));
    chart.setSeries(make(3));
    chart.setLabels({"W01", "W02", "W03"});
    chart.setLabels({"W01", "W02", "W03"});
    chart.setIsDark(false);
    EXPECT_EQ(series.count(), 1);
    EXPECT_EQ(labels.count(), 1);
    EXPECT_EQ(dark.count(), 0);
    chart.setSeries(make(4));
    chart.setIsDark(true);
    EXPECT_EQ(series.count(), 2);
    EXPECT_EQ(dark.count(), 1);

    const ReportingLineChart::Style light = ReportingLineChart::styleFor(false, QString());
    const ReportingLineChart::Style darkStyle = ReportingLineChart::styleFor(true, QString());
    EXPECT_EQ(light.gridColor.rgb(), QColor(0xE2, 0xE4, 0xEC).rgb());
    EXPECT_EQ(darkStyle.gridColor.rgb(), QColor(0x2E, 0x35, 0x50).rgb());
    EXPECT_NEAR(light.gridColor.alphaF(), 0.5, 0.01);
}
