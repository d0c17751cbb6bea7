/*
 * Checks the field maps that OrderFieldPatches builds for a partial update of a stored order, one
 * for production stages and one for the assembly plan. Each test builds its patch twice, from a
 * full sample and from a new order, and expects the same keys both times. What differs is how an
 * absent value is written: lists become empty arrays and the count zero, whereas single assembly
 * fields become delete markers.
 */
#include "features/orders/utils/order_field_patches.h"

#include "support/offer_record_samples.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The sentinel has to be tested before its kind is read, because an ordinary value has none.
bool fieldPatchDeletes(const CloudValue &value)
{
    return value.sentinel() && value.sentinel()->kind == CloudValue::Sentinel::Kind::DeleteField;
}

TEST(OrderFieldPatchesTest, TheProductionPatchCarriesRunsAndTheMirrorInStoredForm)
{
    const Order order(test::fullOrderFields());
    const CloudMap patch = OrderFieldPatches::productionStages(order);
    EXPECT_EQ(patch.keys(),
              QStringList({"productionRuns", "completedProductionStages", "completedProductionStageCount", "productionStageSnapshot"}));
    const CloudArray &runs = patch.value("productionRuns").toArray();
    // The size is asserted first because at(1) below needs a second run.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs.at(1).toMap(), order.productionRuns().at(1).toJson());
    // Dates inside runs stay text.
    EXPECT_EQ(runs.at(1).toMap().value("startedAt"), CloudValue("2025-03-07T09:00:00.000Z"));
    ASSERT_EQ(patch.value("completedProductionStages").toArray().size(), 1u);
    EXPECT_EQ(patch.value("completedProductionStages").toArray().front().toMap(),
              order.completedProductionStages().front().toJson());
    EXPECT_EQ(patch.value("completedProductionStageCount"), CloudValue(1));
    EXPECT_EQ(patch.value("productionStageSnapshot"), CloudValue(CloudArray{"Sac Kesim", "Büküm", "Montaj"}));

    // Nothing to carry: every key still present, lists empty.
    const CloudMap empty = OrderFieldPatches::productionStages(Order(test::newOrderFields()));
    EXPECT_EQ(empty.keys(), patch.keys());
    EXPECT_EQ(empty.value("productionRuns"), CloudValue(CloudArray{}));
    EXPECT_EQ(empty.value("completedProductionStages"), CloudValue(CloudArray{}));
    EXPECT_EQ(empty.value("completedProductionStageCount"), CloudValue(0));
    EXPECT_EQ(empty.value("productionStageSnapshot"), CloudValue(CloudArray{}));
}

TEST(OrderFieldPatchesTest, TheAssemblyPatchWritesTimestampsOrDeletesButKeepsTheKeyList)
{
    // The assignment time is local and carries no zone, so the zone fixed here decides the stored
    // instant: 10:15:30.005 at UTC+3 becomes 07:15:30.005 UTC. In another zone the expected
    // microsecond numbers would not match.
    const test::ScopedLocalTimeZone zone("Europe/Istanbul");
    const QStringList expectedKeys = {"plannedAssemblyDate", "plannedAssemblyDateKeys", "plannedAssemblyDateAssignedAt",
                                      "plannedAssemblyDateAssignedByUserId", "assemblyPlanSortAt"};
    const Order planned(test::fullOrderFields());
    const CloudMap patch = OrderFieldPatches::assemblyPlan(planned);
    EXPECT_EQ(patch.keys(), expectedKeys);
    // 2025-03-02 21:00 UTC.
    EXPECT_EQ(patch.value("plannedAssemblyDate"), CloudValue(CloudTimestamp(1740949200000000)));
    // 21:00 UTC on 2 March is midnight on 3 March in Istanbul, which is why the first key is
    // 2025-03-03.
    EXPECT_EQ(patch.value("plannedAssemblyDateKeys"), CloudValue(CloudArray{"2025-03-03", "2025-03-04"}));
    // Local 2025-03-01 10:15:30.005 in Istanbul (UTC+3), with the microseconds of the sort key.
    EXPECT_EQ(patch.value("plannedAssemblyDateAssignedAt"), CloudValue(CloudTimestamp(1740813330005000)));
    // One microsecond more than the assignment time: the number ends in 005001 against 005000, so
    // the finer digits must survive.
    EXPECT_EQ(patch.value("assemblyPlanSortAt"), CloudValue(CloudTimestamp(1740813330005001)));
    EXPECT_EQ(patch.value("plannedAssemblyDateAssignedByUserId"), CloudValue("uid-planner"));

    const CloudMap cleared = OrderFieldPatches::assemblyPlan(Order(test::newOrderFields()));
    EXPECT_EQ(cleared.keys(), expectedKeys);
    for (const char *key : {"plannedAssemblyDate", "plannedAssemblyDateAssignedAt", "plannedAssemblyDateAssignedByUserId",
                            "assemblyPlanSortAt"})
        EXPECT_TRUE(fieldPatchDeletes(cleared.value(QLatin1String(key)))) << key;
    // An empty list takes the place of a delete marker here, so the field is written rather than
    // removed.
    EXPECT_EQ(cleared.value("plannedAssemblyDateKeys"), CloudValue(CloudArray{}));
}

} // namespace
