/*
 * Pins down how an order is turned into its cloud document and back, and how the orders found for
 * an offer are merged into one list. Encoding is measured against the plain JSON form: the chosen
 * date keys become timestamps and the other values must stay equal. Decoding accepts timestamps
 * and text, takes the id from the document and rejects other date values with a format error. The
 * merge cases work on lists built in memory, so nothing here needs a database or a sign-in.
 */
#include "features/orders/models/order_json.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/firestore_order_repository_queries.h"
#include "platform/errors/format_error.h"
#include "support/order_store_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Every optional instant set, a production run with a completed stage.
Order orderMappingFullOrder()
{
    return storeSampleOrder("o1", [](Order::Fields &f) {
        // Includes 125 microseconds, which a conversion through milliseconds would lose.
        f.createdAt = LocalDateTime(2024, 5, 17, 9, 41, 7, 250, 125);
        f.cancelledAt = LocalDateTime(2024, 5, 18, 1, 2, 3);
        f.reactivatedAt = LocalDateTime(2024, 5, 19, 1, 2, 3);
        f.plannedAssemblyDate = LocalDateTime(2024, 6, 3, 0, 0, 0, 0, 0, true);
        f.plannedAssemblyDateAssignedAt = LocalDateTime(2024, 5, 20, 8, 0);
        f.assemblyPlanSortAt = LocalDateTime(2024, 5, 20, 8, 0, 0, 1);
        f.approvedAt = LocalDateTime(2024, 5, 18, 10, 0);
        f.holdSetAt = LocalDateTime(2024, 5, 21, 12, 30);
        f.workOrderNumber = 3000;
        f.status = OrderStatus::approved;
        f.productionStageSnapshot = {QStringLiteral("Kesim"), QStringLiteral("Kaynak")};
        OrderProductionStageEntry::Fields entry;
        entry.stageLabel = QStringLiteral("Kesim");
        // This instant sits inside a stage entry and not at the top level of the order, so it is
        // covered by the comparison of the stage lists after reading back.
        entry.enteredAt = LocalDateTime(2024, 5, 22, 7, 0);
        f.completedProductionStages = {OrderProductionStageEntry(entry)};
    });
}

} // namespace

TEST(FirestoreOrderRepositoryMappingTest, TheEightInstantsBecomeTimestampsAndEverythingElseKeepsItsForm)
{
    const Order order = orderMappingFullOrder();
    const CloudMap json = OrderJson::toJson(order);
    const CloudMap encoded = FirestoreOrderRepositoryMapping::encodeOrder(order);
    EXPECT_EQ(encoded.keys(), json.keys()) << "same keys, same order";
    // Each key is checked by one of two rules, chosen by timestampKeys. A key added to that set is
    // therefore expected to be a timestamp without a change here.
    for (const QString &key : json.keys()) {
        SCOPED_TRACE(key.toStdString());
        if (FirestoreOrderRepositoryMapping::timestampKeys().contains(key)) {
            ASSERT_TRUE(encoded.value(key).isTimestamp());
            // The JSON text is parsed back to an instant and compared in microseconds, so the
            // check does not depend on how either side writes a date.
            const std::optional<LocalDateTime> instant = LocalDateTime::parseIso8601(json.value(key).toText());
            ASSERT_TRUE(instant);
            EXPECT_EQ(encoded.value(key).toTimestamp().microsecondsSinceEpoch(), instant->microsecondsSinceEpoch());
        } else {
            EXPECT_EQ(encoded.value(key), json.value(key));
        }
    }
    // Holds a date by name but is not among the converted keys, so it must still be text.
    EXPECT_TRUE(encoded.value("sourceOfferDate").isText());

    // Read back, the instants come as the same local values.
    const Order read = FirestoreOrderRepositoryMapping::mapOrderData("o1", encoded);
    EXPECT_EQ(read.createdAt().microsecondsSinceEpoch(), order.createdAt().microsecondsSinceEpoch());
    EXPECT_EQ(read.plannedAssemblyDate()->microsecondsSinceEpoch(), order.plannedAssemblyDate()->microsecondsSinceEpoch());
    EXPECT_EQ(read.completedProductionStages(), order.completedProductionStages());
    EXPECT_EQ(read.workOrderNumber(), order.workOrderNumber());
}

TEST(FirestoreOrderRepositoryMappingTest, DatesReadFromTimestampsOrTextAndAnythingElseIsAFormatError)
{
    // The instant is made from local time 09:41:07.250 and comes back as the same wall-clock text
    // without a zone suffix. Text input, in contrast, passes through unchanged, including its
    // final Z.
    const CloudValue timestamp(CloudTimestamp(LocalDateTime(2024, 5, 17, 9, 41, 7, 250).microsecondsSinceEpoch()));
    EXPECT_EQ(FirestoreOrderRepositoryMapping::decodeDate(&timestamp), QStringLiteral("2024-05-17T09:41:07.250"));
    const CloudValue text("2024-05-17T09:41:07.250Z");
    EXPECT_EQ(FirestoreOrderRepositoryMapping::decodeDate(&text), QStringLiteral("2024-05-17T09:41:07.250Z"));
    const CloudValue null;
    // The optional form treats a stored null and an absent value, passed as a null pointer, alike:
    // both give no date. The strict form below rejects null.
    EXPECT_FALSE(FirestoreOrderRepositoryMapping::decodeOptionalDate(&null));
    EXPECT_FALSE(FirestoreOrderRepositoryMapping::decodeOptionalDate(nullptr));

    const struct {
        const char *name;
        CloudValue value;
        const char *message;
    } rows[] = {
        {"a number", CloudValue(17), "Unsupported order date value: 17"},
        {"a boolean", CloudValue(true), "Unsupported order date value: true"},
        {"null", CloudValue(), "Unsupported order date value: null"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Caught by hand because the message matters as well as the type. Reaching the line after
        // the call means nothing was thrown.
        try {
            FirestoreOrderRepositoryMapping::decodeDate(&row.value);
            ADD_FAILURE() << "no error";
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(row.message));
        }
    }

    // The document id wins over a stored "id"; a missing "createdAt" fails.
    CloudMap data = FirestoreOrderRepositoryMapping::encodeOrder(storeSampleOrder("stored-id"));
    EXPECT_EQ(FirestoreOrderRepositoryMapping::mapOrderData("document-id", data).id(), QStringLiteral("document-id"));
    // The same data mapped without error just before, so the missing key is the sole cause of the
    // failure.
    data.remove("createdAt");
    EXPECT_THROW(FirestoreOrderRepositoryMapping::mapOrderData("document-id", data), FormatError);
}

TEST(FirestoreOrderRepositoryQueriesTest, TheOrdersOfAnOfferJoinBothLinksOnceByUnit)
{
    // Ids starting with s come from the source link and those with a from the active link; the
    // digit is normally the unit.
    const auto unit = [](const char *id, int index) {
        return storeSampleOrder(QString::fromLatin1(id), [index](Order::Fields &f) { f.sourceOfferUnitIndex = index; });
    };
    // With s1 and s3 from the source link and a2 from the active link, the units 1, 2, 3 give s1,
    // a2, s3. Without active links nothing is sorted, so s2 stays ahead of s1. At equal units the
    // source order comes first.
    const struct {
        const char *name;
        std::vector<Order> bySource, byActive;
        QStringList expected;
    } rows[] = {
        {"no active links: the source list as it is", {unit("s2", 2), unit("s1", 1)}, {}, {"s2", "s1"}},
        {"active ones join by unit", {unit("s1", 1), unit("s3", 3)}, {unit("a2", 2)}, {"s1", "a2", "s3"}},
        {"an order in both lists once", {unit("s1", 1)}, {unit("s1", 1), unit("a2", 2)}, {"s1", "a2"}},
        {"only active links", {}, {unit("a1", 1)}, {"a1"}},
        {"equal units keep their order", {unit("s1", 1)}, {unit("a1", 1)}, {"s1", "a1"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(storeOrderIds(FirestoreOrderRepositoryQueries::mergeOrdersOfOffer(row.bySource, row.byActive)), row.expected);
    }
}
