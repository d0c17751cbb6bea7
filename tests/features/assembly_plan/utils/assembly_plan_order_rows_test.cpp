/*
 * Checks the rows that show orders in the assembly plan's link list and unscheduled list. The two
 * lists format volume differently: link rows use one decimal and a point whatever the language,
 * unscheduled rows use two decimals and the separator of the language passed in. Rows are variant
 * maps read by string keys, so a renamed key breaks their readers without a compile error.
 */
#include "features/assembly_plan/utils/assembly_plan_order_rows.h"

#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

TEST(AssemblyPlanOrderRowsTest, TheLinkVolumeHasOneDecimalAndAPointInEveryLanguage)
{
    EXPECT_EQ(AssemblyPlanOrderRows::linkVolumeText(8), QStringLiteral("8.0"));
    EXPECT_EQ(AssemblyPlanOrderRows::linkVolumeText(12.5), QStringLiteral("12.5"));
    // The second decimal is rounded, not cut off, and the thousands get no separator.
    EXPECT_EQ(AssemblyPlanOrderRows::linkVolumeText(1234.56), QStringLiteral("1234.6"));
}

TEST(AssemblyPlanOrderRowsTest, TheUnscheduledVolumeHasTwoDecimalsInTheNumberLanguage)
{
    Order::Fields f = test::newOrderFields();
    f.volume = 12.5;
    f.isOnHold = true;
    const Order order(f);
    EXPECT_EQ(AssemblyPlanOrderRows::unscheduledRow(order, QStringLiteral("en")).value(QStringLiteral("volumeText")).toString(),
              QStringLiteral("12.50"));
    EXPECT_EQ(AssemblyPlanOrderRows::unscheduledRow(order, QStringLiteral("tr")).value(QStringLiteral("volumeText")).toString(),
              QStringLiteral("12,50"));
    // The third language is used here for the fields that are not numbers.
    const QVariantMap row = AssemblyPlanOrderRows::unscheduledRow(order, QStringLiteral("de"));
    EXPECT_TRUE(row.value(QStringLiteral("isOnHold")).toBool());
    EXPECT_EQ(row.value(QStringLiteral("workOrderNumber")).toString(), QString());
    EXPECT_EQ(row.value(QStringLiteral("customerTitle")).toString(), order.customerTitle());
}

TEST(AssemblyPlanOrderRowsTest, RowsKeepTheGivenOrder)
{
    // The ids run against the alphabet, so a sort by id inside linkRows would show up.
    Order::Fields first = test::newOrderFields();
    first.id = QStringLiteral("b");
    Order::Fields second = test::newOrderFields();
    second.id = QStringLiteral("a");
    const QVariantList rows = AssemblyPlanOrderRows::linkRows({Order(first), Order(second)});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("orderId")).toString(), QStringLiteral("b"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("orderId")).toString(), QStringLiteral("a"));
}

} // namespace
