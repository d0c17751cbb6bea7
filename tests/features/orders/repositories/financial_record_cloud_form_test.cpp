/*
 * Checks the conversion of financial records to and from their cloud document form. Encoding is
 * compared with the record's plain JSON, decoding is tried on both the timestamp and the text
 * form, and wrong date kinds must raise a FormatError. The tests share one sample record, built
 * with or without its cost snapshot.
 */
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "platform/errors/format_error.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The cost parts add up to the stated total: 100 + 20 + 10 + 15 = 145. Without costs the snapshot
// stays unset, which covers records that lack it.
FinancialRecord cloudFormRecord(bool withCosts)
{
    FinancialRecord::Fields fields;
    fields.id = QStringLiteral("o7");
    fields.orderId = QStringLiteral("o7");
    fields.workOrderNumber = 3042;
    fields.sourceOfferId = QStringLiteral("off-1");
    fields.sourceOfferNumber = QStringLiteral("T-1");
    fields.customerTitle = QStringLiteral("Ege Tarım");
    fields.currency = QStringLiteral("EUR");
    fields.priceExclVat = 5000.0;
    fields.priceInclVat = 6000.0;
    fields.exchangeRate = 35.126;
    // Microseconds and local wall-clock fields, as an approval stamps them.
    fields.approvedAt = LocalDateTime(2024, 5, 17, 9, 41, 7, 250, 321);
    if (withCosts)
        fields.costSnapshot = FinancialRecordCostSnapshot({.materialCostTry = 100.0,
                                                           .productionLaborCostTry = 20.0,
                                                           .assemblyLaborCostTry = 10.0,
                                                           .shippingCostTry = 15.0,
                                                           .totalCostTry = 145.0,
                                                           .capturedAt = fields.approvedAt,
                                                           .priceParamsVersion = std::nullopt});
    return FinancialRecord(std::move(fields));
}

TEST(FinancialRecordCloudFormTest, EncodingTurnsTheTwoInstantsIntoTimestampsAndKeepsEverythingElse)
{
    const FinancialRecord record = cloudFormRecord(true);
    const CloudMap document = FinancialRecordCloudForm::encode(record);
    EXPECT_EQ(document.keys(), record.toJson().keys());
    // One instant serves both checks because the sample sets capturedAt to the same time as
    // approvedAt.
    const CloudTimestamp instant(record.approvedAt().microsecondsSinceEpoch());
    EXPECT_EQ(document.value("approvedAt"), CloudValue(instant));
    EXPECT_EQ(document.value("costSnapshot").toMap().value("capturedAt"), CloudValue(instant));
    EXPECT_EQ(document.value("costSnapshot").toMap().keys(), record.costSnapshot()->toJson().keys());
    for (const QString &key : document.keys()) {
        // These two differ from the JSON on purpose, the snapshot because of the timestamp nested
        // in it, and are checked above.
        if (key != QLatin1String("approvedAt") && key != QLatin1String("costSnapshot")) {
            EXPECT_EQ(document.value(key), record.toJson().value(key)) << key.toStdString();
        }
    }
}

TEST(FinancialRecordCloudFormTest, DocumentsWithTimestampsAndWithTextBothRead)
{
    for (const bool withCosts : {true, false}) {
        const FinancialRecord record = cloudFormRecord(withCosts);
        SCOPED_TRACE(withCosts);
        // The first line reads back the encoded form, the second the plain JSON with its dates as
        // text. Both must give an equal record.
        EXPECT_EQ(FinancialRecordCloudForm::decode("o7", FinancialRecordCloudForm::encode(record)), record);
        EXPECT_EQ(FinancialRecordCloudForm::decode("o7", record.toJson()), record);
    }
    // A timestamp reads as the local time of its instant.
    CloudMap document = FinancialRecordCloudForm::encode(cloudFormRecord(false));
    // The last argument makes this a UTC time. On a machine three hours ahead of UTC the decoded
    // value is 15:00 on the same day; comparing with toLocal() keeps the test independent of the
    // zone.
    const LocalDateTime utcNoon(2024, 3, 1, 12, 0, 0, 0, 0, true);
    document.insert("approvedAt", CloudTimestamp(utcNoon.microsecondsSinceEpoch()));
    EXPECT_EQ(FinancialRecordCloudForm::decode("o7", document).approvedAt(), utcNoon.toLocal());
}

TEST(FinancialRecordCloudFormTest, TheDocumentIdIsTheRecordId)
{
    CloudMap document = FinancialRecordCloudForm::encode(cloudFormRecord(false));
    document.remove("id");
    // With no id field the passed document id fills in. Below, a conflicting id field is present
    // and the document id still wins.
    EXPECT_EQ(FinancialRecordCloudForm::decode("o7_rev_2", document).id(), QStringLiteral("o7_rev_2"));
    document.insert("id", "something-else");
    EXPECT_EQ(FinancialRecordCloudForm::decode("o7", document).id(), QStringLiteral("o7"));
}

TEST(FinancialRecordCloudFormTest, ADateOfAnotherKindFailsNamingTheValue)
{
    const struct {
        const char *name;
        bool inCosts;
        CloudValue value;
        const char *message;
    } cases[] = {
        {"approvedAt integer", false, CloudValue(12), "Unsupported financial record date value: 12"},
        {"approvedAt boolean", false, CloudValue(true), "Unsupported financial record date value: true"},
        {"capturedAt integer", true, CloudValue(7), "Unsupported financial record date value: 7"},
    };
    for (const auto &c : cases) {
        CloudMap document = FinancialRecordCloudForm::encode(cloudFormRecord(true));
        if (c.inCosts) {
            // The nested map is edited as a local variable, so it has to be inserted again for the
            // document to carry the wrong value.
            CloudMap costs = document.value("costSnapshot").toMap();
            costs.insert("capturedAt", c.value);
            document.insert("costSnapshot", costs);
        } else {
            document.insert("approvedAt", c.value);
        }
        try {
            FinancialRecordCloudForm::decode("o7", document);
            // Reached when decode returns normally, so a silently accepted value counts as a
            // failure.
            ADD_FAILURE() << c.name << " read";
        } catch (const FormatError &error) {
            // The text must end with the offending value itself, such as 12 or true, and is the
            // same for the nested date as for the outer one.
            EXPECT_EQ(error.message(), QLatin1String(c.message)) << c.name;
        }
    }
}

} // namespace
