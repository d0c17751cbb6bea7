/*
 * Pins down how an Order becomes its stored map and is read back, including how old or damaged
 * maps are treated. Most tests write a sample order with OrderJson::toJson, then either compare
 * the map or change it before handing it to OrderJson::fromJson. Two tables split the reading
 * rules: one lists odd values that still read as something, the other lists values that must throw
 * with an exact message. The last test covers stage entries and production runs on their own,
 * outside an order.
 */
#include "features/orders/models/order_json.h"

#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"
#include "support/order_record_samples.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace quorvalin;

namespace {

// Stays in memory, so values keep their CloudValue kinds. A number that loses its kind in JSON
// text shows up only through orderJsonThroughText.
Order orderJsonRoundTrip(const Order &order)
{
    return OrderJson::fromJson(OrderJson::toJson(order));
}

// Through JSON text and back, as the local store keeps it.
CloudMap orderJsonThroughText(const CloudMap &map)
{
    const std::string text = map.toJson().dump();
    // ordered_json keeps the keys in the order written. The default nlohmann type sorts them,
    // which would break the later comparison of key lists before and after the text.
    return CloudMap::fromJson(nlohmann::ordered_json::parse(text));
}

// A new order leaves many optional keys out, so a table row can insert a legacy or damaged value
// without a current one competing with it. With workOrderNumber absent, for instance, an inserted
// workOrderNumbers list is really consulted.
CloudMap orderJsonNewOrderMap()
{
    return OrderJson::toJson(Order(test::newOrderFields()));
}

// Turns the outcome into one text, so that a table can compare exception class and message at
// once. The prefix tells TypeError from FormatError, and "read" means that nothing was thrown,
// which matches none of the expected failures. An exception of another class is not caught here.
QString orderJsonFailure(const CloudMap &map)
{
    try {
        OrderJson::fromJson(map);
    } catch (const TypeError &error) {
        return QStringLiteral("type: ") + error.message();
    } catch (const FormatError &error) {
        return QStringLiteral("format: ") + error.message();
    }
    return QStringLiteral("read");
}

TEST(OrderJsonTest, AFullRecordIsWrittenInTheFixedKeyOrderAndReadsBackEqual)
{
    const Order order(test::fullOrderFields());
    const CloudMap map = OrderJson::toJson(order);
    // Position counts as well as name, since the lists are compared item by item. A new stored
    // field has to be entered here at the place where toJson writes it.
    const QStringList expectedKeys = {
        "id", "workOrderNumber", "sourceOfferUnitIndex", "sourceOfferQuantity", "sourceOfferId", "sourceOfferNumber",
        "sourceOfferDate", "sourceOfferCurrency", "sourceOfferIsVatFree", "sourceOfferUnitPriceExclVat",
        "sourceOfferUnitPriceInclVat", "sourceOfferIsShippingExcluded", "sourceOfferIsAssemblyExcluded", "sourceOfferPaymentType",
        "sourceOfferExchangeRate", "thicknessSnapshot", "customerTitle", "city", "contactName", "contactPhone", "aFull", "aHalf",
        "bFull", "bHalf", "hFull", "hHalf", "isStainless", "isOfficial", "hasModuleConfiguration", "legacyLengthM",
        "legacyWidthM", "legacyHeightM", "volume", "material", "quantity", "specialNotes", "priority", "status", "createdAt",
        "createdByUserId", "statusBeforeCancel", "cancelledByUserId", "cancelledAt", "cancellationReason",
        "reactivatedByUserId", "reactivatedAt", "plannedAssemblyDate", "plannedAssemblyDateKeys",
        "plannedAssemblyDateAssignedAt", "plannedAssemblyDateAssignedByUserId", "assemblyPlanSortAt", "approvedByUserId",
        "approvedAt", "productionStageSnapshot", "completedProductionStages", "completedProductionStageCount",
        "activeRevisionNumber", "activeSourceOfferId", "activeProductionRevisionNumber", "productionRuns", "isOnHold",
        "holdReason", "holdNotes", "holdSetByUserId", "holdSetAt", "schemaVersion", "visibleToUserIds",
    };
    EXPECT_EQ(map.keys(), expectedKeys);
    EXPECT_EQ(orderJsonRoundTrip(order), order);
    EXPECT_EQ(OrderJson::fromJson(orderJsonThroughText(map)), order);

    // Kinds and texts as stored.
    EXPECT_TRUE(map.value("workOrderNumber").isInteger());
    EXPECT_TRUE(map.value("volume").isDouble());
    EXPECT_TRUE(map.value("sourceOfferExchangeRate").isDouble());
    EXPECT_TRUE(map.value("aFull").isInteger());
    // The count is stored as an integer next to the list of finished stages. A count without that
    // list is read in a way of its own, shown by the legacy count rows further down.
    EXPECT_EQ(map.value("completedProductionStageCount"), CloudValue(1));
    EXPECT_EQ(map.value("priority"), CloudValue("high"));
    EXPECT_EQ(map.value("status"), CloudValue("approved"));
    EXPECT_EQ(map.value("holdReason"), CloudValue("paymentNotMade"));
    EXPECT_EQ(map.value("holdNotes"), CloudValue(" waiting for the deposit "));
    // The fraction follows the value: .345678 has microseconds and takes six digits, .250 has none
    // and takes three. The trailing Z of the planned date marks a UTC time, while the other two
    // carry no zone.
    EXPECT_EQ(map.value("createdAt"), CloudValue("2025-03-05T14:30:12.345678"));
    EXPECT_EQ(map.value("sourceOfferDate"), CloudValue("2025-03-04T09:05:00.250"));
    EXPECT_EQ(map.value("plannedAssemblyDate"), CloudValue("2025-03-02T21:00:00.000Z"));
    EXPECT_EQ(map.value("thicknessSnapshot").toMap().keys(),
              QStringList({"roofMm", "baseMm", "layerMm", "tensionMm", "postMm"}));
    EXPECT_TRUE(map.value("thicknessSnapshot").toMap().value("roofMm").isDouble());
}

TEST(OrderJsonTest, ANewOrderLeavesOutDefaultsAndReadsThemBack)
{
    const Order order(test::newOrderFields());
    const CloudMap map = OrderJson::toJson(order);
    // Left out because they are unset or at their default, such as 1 for the unit index or an
    // empty list for the grants.
    for (const char *absent : {"sourceOfferUnitIndex", "sourceOfferQuantity", "isOnHold", "visibleToUserIds",
                               "productionStageSnapshot", "completedProductionStages", "completedProductionStageCount",
                               "productionRuns", "activeRevisionNumber", "activeProductionRevisionNumber", "workOrderNumber",
                               "sourceOfferExchangeRate", "thicknessSnapshot", "legacyLengthM", "plannedAssemblyDate",
                               "plannedAssemblyDateKeys", "holdReason", "holdNotes", "statusBeforeCancel", "cancelledAt"})
        EXPECT_FALSE(map.contains(QLatin1String(absent))) << absent;
    // Being at a default is not enough to drop these keys: quantity is written although reading
    // would assume 1 without it.
    for (const char *present : {"quantity", "specialNotes", "schemaVersion", "hasModuleConfiguration", "aHalf", "bHalf"})
        EXPECT_TRUE(map.contains(QLatin1String(present))) << present;
    EXPECT_EQ(map.value("schemaVersion"), CloudValue(5));

    const Order read = OrderJson::fromJson(map);
    EXPECT_EQ(read, order);
    // A missing unit index or offer quantity reads as 1, while the missing revision numbers below
    // read as 0.
    EXPECT_EQ(read.sourceOfferUnitIndex(), 1);
    EXPECT_EQ(read.sourceOfferQuantity(), 1);
    EXPECT_FALSE(read.isOnHold());
    EXPECT_TRUE(read.visibleToUserIds().isEmpty());
    EXPECT_TRUE(read.productionRuns().empty());
    EXPECT_EQ(read.activeRevisionNumber(), 0);
    EXPECT_EQ(read.activeProductionRevisionNumber(), 0);
}

TEST(OrderJsonTest, JsonTextKeepsWholeRealsApartFromIntegers)
{
    Order::Fields fields = test::newOrderFields();
    // Whole-numbered reals are the hard case: a writer that printed 12 in place of 12.0 would turn
    // the volume into an integer on the way back.
    fields.volume = 12.0;
    fields.sourceOfferUnitPriceExclVat = 100000.0;
    fields.legacyHeightM = 2.0;
    const CloudMap map = OrderJson::toJson(Order(fields));
    const std::string text = map.toJson().dump();
    EXPECT_NE(text.find("\"volume\":12.0"), std::string::npos) << text;
    // The comma after the 3 is part of the check. It rules out 3.0, which fromJson would refuse
    // for aFull as not an integer.
    EXPECT_NE(text.find("\"aFull\":3,"), std::string::npos) << text;

    const CloudMap back = orderJsonThroughText(map);
    // Comparing orders would not catch a lost kind here, because fromJson also accepts an integer
    // volume or price. The kinds are therefore checked on the map.
    EXPECT_TRUE(back.value("volume").isDouble());
    EXPECT_TRUE(back.value("sourceOfferUnitPriceExclVat").isDouble());
    EXPECT_TRUE(back.value("legacyHeightM").isDouble());
    EXPECT_TRUE(back.value("aFull").isInteger());
    EXPECT_EQ(back.keys(), map.keys());
    EXPECT_EQ(OrderJson::fromJson(back), Order(fields));
}

TEST(OrderJsonTest, BlankNotesAndRunlessStagesAreTheOnlyChangesOfARoundTrip)
{
    Order::Fields fields = test::fullOrderFields();
    // Notes made of whitespace count as no notes, here and in the stage entry below. Notes with
    // real text keep their outer spaces, as " waiting for the deposit " does in the full record.
    fields.holdNotes = QStringLiteral("  \t");
    fields.completedProductionStages = {test::stageEntry(QStringLiteral("Sac Kesim"), LocalDateTime(2025, 3, 7, 16, 45),
                                                         QStringLiteral("uid-worker"), QStringLiteral("Mehmet"),
                                                         QStringLiteral("   "))};
    // With no runs, toJson leaves the key out, and its absence is what makes the reader build a
    // run from the order's own stage lists.
    fields.productionRuns.clear();
    const Order read = orderJsonRoundTrip(Order(fields));

    EXPECT_EQ(read.holdNotes(), std::nullopt);
    ASSERT_EQ(read.completedProductionStages().size(), 1u);
    EXPECT_EQ(read.completedProductionStages().front().completionNotes(), std::nullopt);
    // Approved but never advanced through runs: one legacy run of revision 0 from the mirror.
    ASSERT_EQ(read.productionRuns().size(), 1u);
    const OrderProductionPipelineRun &run = read.productionRuns().front();
    EXPECT_EQ(run.revisionNumber(), 0);
    EXPECT_EQ(run.stageSnapshot(), fields.productionStageSnapshot);
    // Compared with the stages that were read, not with the fields written: those still hold the
    // three spaces as a note, which reading has turned into none.
    EXPECT_EQ(run.completedStages(), read.completedProductionStages());
    // The start is not derived from the stage dates: the entry of 7 March 2025 leaves startedAt
    // empty.
    EXPECT_EQ(run.startedAt(), std::nullopt);
}

TEST(OrderJsonTest, LegacyAndOutOfVocabularyValuesReadAsThePartSays)
{
    const QStringList eightLabels = {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
    CloudArray eight;
    for (const QString &label : eightLabels)
        eight.emplace_back(label);

    // change edits the map of a new order, and check inspects the order read from it.
    struct Case {
        const char *name;
        std::function<void(CloudMap &)> change;
        std::function<void(const Order &)> check;
    };
    // A whole real such as 3001.0 passes for the work-order number, although aFull refuses 3.0.
    // The list workOrderNumbers lends its first item, 3005 out of 3005 and 3006, and only while
    // workOrderNumber is absent. Status and priority names must match in case: "Approved" reads as
    // pendingApproval and "Urgent" as normal. The old statuses shipped and completed both read as
    // approved.
    const Case cases[] = {
        {"whole real work-order number", [](CloudMap &m) { m.insert("workOrderNumber", 3001.0); },
         [](const Order &o) { EXPECT_EQ(o.workOrderNumber(), 3001); }},
        {"legacy work-order list", [](CloudMap &m) { m.insert("workOrderNumbers", CloudArray{3005, 3006}); },
         [](const Order &o) { EXPECT_EQ(o.workOrderNumber(), 3005); }},
        {"empty legacy work-order list", [](CloudMap &m) { m.insert("workOrderNumbers", CloudArray{}); },
         [](const Order &o) { EXPECT_EQ(o.workOrderNumber(), std::nullopt); }},
        {"number wins over the legacy list",
         [](CloudMap &m) {
             m.insert("workOrderNumber", 3100);
             m.insert("workOrderNumbers", CloudArray{3005});
         },
         [](const Order &o) { EXPECT_EQ(o.workOrderNumber(), 3100); }},
        {"shipped status", [](CloudMap &m) { m.insert("status", "shipped"); },
         [](const Order &o) { EXPECT_EQ(o.status(), OrderStatus::approved); }},
        {"completed status", [](CloudMap &m) { m.insert("status", "completed"); },
         [](const Order &o) { EXPECT_EQ(o.status(), OrderStatus::approved); }},
        {"unknown status", [](CloudMap &m) { m.insert("status", "Approved"); },
         [](const Order &o) { EXPECT_EQ(o.status(), OrderStatus::pendingApproval); }},
        {"no status", [](CloudMap &m) { m.remove("status"); },
         [](const Order &o) { EXPECT_EQ(o.status(), OrderStatus::pendingApproval); }},
        {"cancelled status", [](CloudMap &m) { m.insert("status", "cancelled"); },
         [](const Order &o) { EXPECT_EQ(o.status(), OrderStatus::cancelled); }},
        {"legacy onHold priority", [](CloudMap &m) { m.insert("priority", "onHold"); },
         [](const Order &o) { EXPECT_EQ(o.priority(), OrderPriority::low); }},
        {"priority in another case", [](CloudMap &m) { m.insert("priority", "Urgent"); },
         [](const Order &o) { EXPECT_EQ(o.priority(), OrderPriority::normal); }},
        {"no priority", [](CloudMap &m) { m.remove("priority"); },
         [](const Order &o) { EXPECT_EQ(o.priority(), OrderPriority::normal); }},
        {"no module flag", [](CloudMap &m) { m.remove("hasModuleConfiguration"); },
         [](const Order &o) { EXPECT_TRUE(o.hasModuleConfiguration()); }},
        {"legacy count 3 of eight labels",
         [eight](CloudMap &m) {
             // A bare count stands for the first labels of the snapshot: 3 with S1 to S8 gives the
             // entries S1, S2 and S3. They carry no user or time, hence no entry metadata.
             m.insert("productionStageSnapshot", eight);
             m.insert("completedProductionStageCount", 3);
         },
         [eightLabels](const Order &o) {
             ASSERT_EQ(o.completedProductionStages().size(), 3u);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(o.completedProductionStages().at(size_t(i)).stageLabel(), eightLabels.at(i));
                 EXPECT_FALSE(o.completedProductionStages().at(size_t(i)).hasEntryMetadata());
             }
             // The entries made from the count also go into the legacy run, so the run and the
             // order's own list agree on three finished stages.
             ASSERT_EQ(o.productionRuns().size(), 1u);
             EXPECT_EQ(o.productionRuns().front().revisionNumber(), 0);
             EXPECT_EQ(o.productionRuns().front().completedStages().size(), 3u);
         }},
        {"legacy count 10 of eight labels",
         [eight](CloudMap &m) {
             // A count beyond the snapshot stops at its length: 10 against eight labels gives 8
             // entries, so no label is looked up past the end.
             m.insert("productionStageSnapshot", eight);
             m.insert("completedProductionStageCount", 10);
         },
         [](const Order &o) { EXPECT_EQ(o.completedProductionStages().size(), 8u); }},
        {"legacy count 0",
         [eight](CloudMap &m) {
             m.insert("productionStageSnapshot", eight);
             m.insert("completedProductionStageCount", 0);
         },
         [](const Order &o) {
             EXPECT_TRUE(o.completedProductionStages().empty());
             // The snapshot alone still makes the legacy run.
             ASSERT_EQ(o.productionRuns().size(), 1u);
             EXPECT_EQ(o.productionRuns().front().stageSnapshot().size(), 8);
         }},
        {"no runs and no stages", [](CloudMap &) {}, [](const Order &o) { EXPECT_TRUE(o.productionRuns().empty()); }},
        {"snapshot numbers as text", [](CloudMap &m) { m.insert("productionStageSnapshot", CloudArray{"Kesim", 2, true}); },
         [](const Order &o) { EXPECT_EQ(o.productionStageSnapshot(), QStringList({"Kesim", "2", "true"})); }},
        {"snapshot not a list", [](CloudMap &m) { m.insert("productionStageSnapshot", "Kesim"); },
         [](const Order &o) { EXPECT_TRUE(o.productionStageSnapshot().isEmpty()); }},
        {"non-map stage entries dropped",
         [](CloudMap &m) {
             // Items that are not maps are skipped, so three items leave one entry. A map without
             // a stageLabel is not skipped but makes the whole read fail.
             m.insert("completedProductionStages", CloudArray{"Kesim", CloudMap{{"stageLabel", "Büküm"}}, 4});
         },
         [](const Order &o) {
             ASSERT_EQ(o.completedProductionStages().size(), 1u);
             EXPECT_EQ(o.completedProductionStages().front().stageLabel(), QStringLiteral("Büküm"));
         }},
        {"non-map runs dropped",
         [](CloudMap &m) { m.insert("productionRuns", CloudArray{"x", CloudMap{{"revisionNumber", 2}}}); },
         [](const Order &o) {
             ASSERT_EQ(o.productionRuns().size(), 1u);
             EXPECT_EQ(o.productionRuns().front().revisionNumber(), 2);
         }},
        {"unknown hold reason", [](CloudMap &m) { m.insert("holdReason", "weather"); },
         [](const Order &o) {
             // An unrecognised reason becomes other instead of failing. A reason alone does not
             // put the order on hold, since isOnHold is read from its own key.
             EXPECT_EQ(o.holdReason(), OrderHoldReason::other);
             EXPECT_FALSE(o.isOnHold());
         }},
        {"null hold reason", [](CloudMap &m) { m.insert("holdReason", nullptr); },
         [](const Order &o) { EXPECT_EQ(o.holdReason(), std::nullopt); }},
        {"empty cancellation date", [](CloudMap &m) { m.insert("cancelledAt", ""); },
         [](const Order &o) { EXPECT_EQ(o.cancelledAt(), std::nullopt); }},
        {"date of another kind", [](CloudMap &m) { m.insert("approvedAt", 1741000000000); },
         [](const Order &o) { EXPECT_EQ(o.approvedAt(), std::nullopt); }},
        {"UTC date text", [](CloudMap &m) { m.insert("approvedAt", "2025-03-06T06:00:00.000Z"); },
         [](const Order &o) { EXPECT_EQ(o.approvedAt(), LocalDateTime(2025, 3, 6, 6, 0, 0, 0, 0, true)); }},
        {"integer volume", [](CloudMap &m) { m.insert("volume", 12); },
         [](const Order &o) { EXPECT_EQ(o.volume(), 12.0); }},
        {"integer price", [](CloudMap &m) { m.insert("sourceOfferUnitPriceExclVat", 100); },
         [](const Order &o) { EXPECT_EQ(o.sourceOfferUnitPriceExclVat(), 100.0); }},
        {"nulls read as defaults",
         [](CloudMap &m) {
             // For these fields null means the same as a missing key. Required texts get no such
             // leniency: customerTitle fails on null.
             m.insert("quantity", nullptr);
             m.insert("isStainless", nullptr);
             m.insert("specialNotes", nullptr);
             m.insert("sourceOfferCurrency", nullptr);
         },
         [](const Order &o) {
             EXPECT_EQ(o.quantity(), 1);
             EXPECT_FALSE(o.isStainless());
             EXPECT_EQ(o.specialNotes(), QString());
             EXPECT_EQ(o.sourceOfferCurrency(), std::nullopt);
         }},
        {"grants keep texts only", [](CloudMap &m) { m.insert("visibleToUserIds", CloudArray{"u1", 7, "u2", nullptr}); },
         [](const Order &o) { EXPECT_EQ(o.visibleToUserIds(), QStringList({"u1", "u2"})); }},
        {"grants not a list", [](CloudMap &m) { m.insert("visibleToUserIds", "u1"); },
         [](const Order &o) { EXPECT_TRUE(o.visibleToUserIds().isEmpty()); }},
        {"incomplete thickness snapshot",
         [](CloudMap &m) { m.insert("thicknessSnapshot", CloudMap{{"roofMm", 2.0}, {"baseMm", 3.0}}); },
         [](const Order &o) { EXPECT_EQ(o.thicknessSnapshot(), std::nullopt); }},
        {"integer thickness snapshot",
         [](CloudMap &m) {
             // Integers are accepted for the measures, and layerMm holds a list, here 4 and 3. The
             // row above lacks three of the five keys, and there the whole snapshot reads as none
             // instead of being partly filled.
             m.insert("thicknessSnapshot", CloudMap{{"roofMm", 2}, {"baseMm", 3}, {"layerMm", CloudArray{4, 3}},
                                                    {"tensionMm", 2}, {"postMm", 5}});
         },
         [](const Order &o) { EXPECT_EQ(o.thicknessSnapshot(), ResolvedThicknessSnapshot(2, 3, {4, 3}, 2, 5)); }},
    };
    for (const Case &c : cases) {
        // The checks run inside lambdas shared by no row name, so the trace adds it to each
        // failure. A failed ASSERT leaves only its lambda, and the loop goes on with the next row.
        SCOPED_TRACE(c.name);
        CloudMap map = orderJsonNewOrderMap();
        c.change(map);
        c.check(OrderJson::fromJson(map));
    }
}

TEST(OrderJsonTest, WrongKindsAndUnreadableDatesFailNamingTheKey)
{
    // expected holds the full message with the prefix from orderJsonFailure, so a change of
    // wording or of exception class breaks the row.
    struct Case {
        const char *name;
        std::function<void(CloudMap &)> change;
        const char *expected;
    };
    // A missing key and one of the wrong kind give the same TypeError message. FormatError is for
    // dates that are text but cannot be read, including 2025-02-30, which has the right shape but
    // names no real day. An optional date of another kind is no failure: the table before this one
    // reads a number in approvedAt as none.
    const Case cases[] = {
        {"missing id", [](CloudMap &m) { m.remove("id"); }, "type: Order field \"id\" is not a text."},
        {"numeric offer id", [](CloudMap &m) { m.insert("sourceOfferId", 7); }, "type: Order field \"sourceOfferId\" is not a text."},
        {"missing offer number", [](CloudMap &m) { m.remove("sourceOfferNumber"); },
         "type: Order field \"sourceOfferNumber\" is not a text."},
        {"null customer", [](CloudMap &m) { m.insert("customerTitle", nullptr); },
         "type: Order field \"customerTitle\" is not a text."},
        {"missing city", [](CloudMap &m) { m.remove("city"); }, "type: Order field \"city\" is not a text."},
        {"missing contact", [](CloudMap &m) { m.remove("contactName"); }, "type: Order field \"contactName\" is not a text."},
        {"missing phone", [](CloudMap &m) { m.remove("contactPhone"); }, "type: Order field \"contactPhone\" is not a text."},
        {"missing material", [](CloudMap &m) { m.remove("material"); }, "type: Order field \"material\" is not a text."},
        {"real module count", [](CloudMap &m) { m.insert("aFull", 3.0); }, "type: Order field \"aFull\" is not an integer."},
        {"missing width count", [](CloudMap &m) { m.remove("bFull"); }, "type: Order field \"bFull\" is not an integer."},
        {"text height count", [](CloudMap &m) { m.insert("hFull", "2"); }, "type: Order field \"hFull\" is not an integer."},
        {"text volume", [](CloudMap &m) { m.insert("volume", "12"); }, "type: Order field \"volume\" is not a number."},
        {"missing creation date", [](CloudMap &m) { m.remove("createdAt"); }, "type: Order field \"createdAt\" is not a text."},
        {"unreadable creation date", [](CloudMap &m) { m.insert("createdAt", "05.03.2025"); },
         "format: Order field \"createdAt\" is not an ISO-8601 date."},
        {"text quantity", [](CloudMap &m) { m.insert("quantity", "1"); }, "type: Order field \"quantity\" is not an integer."},
        {"text hold flag", [](CloudMap &m) { m.insert("isOnHold", "true"); }, "type: Order field \"isOnHold\" is not a boolean."},
        {"numeric notes", [](CloudMap &m) { m.insert("holdNotes", 3); }, "type: Order field \"holdNotes\" is not a text."},
        {"text price", [](CloudMap &m) { m.insert("sourceOfferExchangeRate", "35,5"); },
         "type: Order field \"sourceOfferExchangeRate\" is not a number."},
        {"numeric status", [](CloudMap &m) { m.insert("status", 1); }, "type: Order field \"status\" is not a text."},
        {"text legacy stage count", [](CloudMap &m) { m.insert("completedProductionStageCount", "3"); },
         "type: Order field \"completedProductionStageCount\" is not an integer."},
        {"unreadable cancellation date", [](CloudMap &m) { m.insert("cancelledAt", "yesterday"); },
         "format: Order field \"cancelledAt\" is not an ISO-8601 date."},
        {"impossible date", [](CloudMap &m) { m.insert("approvedAt", "2025-02-30T10:00:00.000"); },
         "format: Order field \"approvedAt\" is not an ISO-8601 date."},
        {"legacy work-order list of texts", [](CloudMap &m) { m.insert("workOrderNumbers", CloudArray{"3005"}); },
         "type: Order field \"workOrderNumbers\" does not begin with a number."},
        {"stage entry without label", [](CloudMap &m) { m.insert("completedProductionStages", CloudArray{CloudMap{{"x", 1}}}); },
         "type: Production stage field \"stageLabel\" is not a text."},
        {"stage entry with an unreadable date",
         [](CloudMap &m) {
             // Errors in nested data speak of a "Production stage field" and not of an "Order
             // field", so the message shows the level at which reading failed.
             m.insert("completedProductionStages", CloudArray{CloudMap{{"stageLabel", "Kesim"}, {"enteredAt", "noon"}}});
         },
         "format: Production stage field \"enteredAt\" is not an ISO-8601 date."},
        {"run with a text revision", [](CloudMap &m) { m.insert("productionRuns", CloudArray{CloudMap{{"revisionNumber", "1"}}}); },
         "type: Production run field \"revisionNumber\" is not an integer."},
        {"run entry without label",
         [](CloudMap &m) {
             // The revision number is valid, so reading goes on to the entry inside the run, and
             // the error names the stage's key, not the run's.
             m.insert("productionRuns", CloudArray{CloudMap{{"revisionNumber", 0}, {"completedStages", CloudArray{CloudMap{}}}}});
         },
         "type: Production stage field \"stageLabel\" is not a text."},
    };
    for (const Case &c : cases) {
        // Each row damages a map of its own. Damage left from an earlier row could throw first and
        // hide the message this row expects.
        CloudMap map = orderJsonNewOrderMap();
        c.change(map);
        EXPECT_EQ(orderJsonFailure(map), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(OrderJsonTest, StageEntriesAndRunsWriteTheirKeysInOrderAndOnlyWhenSet)
{
    // The last three arguments are second 1, millisecond 2 and microsecond 3, stored as 01.002003
    // with the last two padded to three digits each.
    const OrderProductionStageEntry full = test::stageEntry(QStringLiteral("Büküm"), LocalDateTime(2025, 3, 7, 16, 45, 1, 2, 3),
                                                            QStringLiteral("uid-w"), QStringLiteral("Mehmet"),
                                                            QStringLiteral(" bent "));
    const CloudMap fullMap = full.toJson();
    EXPECT_EQ(fullMap.keys(), QStringList({"stageLabel", "enteredAt", "enteredByUserId", "enteredByUserName", "completionNotes"}));
    EXPECT_EQ(fullMap.value("enteredAt"), CloudValue("2025-03-07T16:45:01.002003"));
    EXPECT_EQ(fullMap.value("completionNotes"), CloudValue(" bent "));
    EXPECT_EQ(OrderProductionStageEntry::fromJson(fullMap), full);

    // The last value is a completion note of one space. It is already dropped on writing, so the
    // label is the only key left, and reading finds no note.
    const OrderProductionStageEntry bare({QStringLiteral("Kesim"), std::nullopt, std::nullopt, std::nullopt, QStringLiteral(" ")});
    EXPECT_EQ(bare.toJson().keys(), QStringList({"stageLabel"}));
    EXPECT_EQ(OrderProductionStageEntry::fromJson(bare.toJson()).completionNotes(), std::nullopt);

    OrderProductionPipelineRun::Fields runFields;
    runFields.revisionNumber = 2;
    runFields.stageSnapshot = {QStringLiteral("Kesim"), QStringLiteral("Büküm")};
    runFields.completedStages = {full};
    runFields.startedAt = LocalDateTime(2025, 3, 7, 9, 0);
    const OrderProductionPipelineRun run(runFields);
    const CloudMap runMap = run.toJson();
    EXPECT_EQ(runMap.keys(), QStringList({"revisionNumber", "stageSnapshot", "completedStages", "startedAt"}));
    // A start on the full minute still gets its seconds and three fractional digits.
    EXPECT_EQ(runMap.value("startedAt"), CloudValue("2025-03-07T09:00:00.000"));
    EXPECT_EQ(OrderProductionPipelineRun::fromJson(runMap), run);

    // A default run writes its revision number even at 0 and leaves out its empty lists and unset
    // start. An empty map reads as the same run, so a missing revision number is accepted,
    // although one given as text is an error.
    const OrderProductionPipelineRun empty;
    EXPECT_EQ(empty.toJson().keys(), QStringList({"revisionNumber"}));
    EXPECT_EQ(OrderProductionPipelineRun::fromJson(CloudMap{}), empty);
    // A non-list of completed stages reads as none.
    EXPECT_TRUE(OrderProductionPipelineRun::fromJson(CloudMap{{"completedStages", "x"}}).completedStages().empty());
}

} // namespace
