/*
 * Checks that FinancialRecord survives the trip to its stored CloudMap and back, and that its copy
 * and partial-write helpers touch just the fields they are meant to. Two builders supply the
 * extremes, one record with its optionals set and one without, and the tests compare key lists,
 * single values and whole records built from them. Reading is tried from both sides: absent keys
 * with a default are filled in, while damaged required keys must raise FormatError. The tests
 * share no state, so their order does not matter.
 */
#include "features/orders/models/financial_record.h"
#include "features/orders/models/financial_record_cost_snapshot.h"
#include "platform/errors/format_error.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

using namespace quorvalin;

namespace {

// The total is the sum of the four parts, 100 + 20 + 10 + 15 = 145. The capture time has 125
// microseconds on top of 250 milliseconds, so its stored text needs six fractional digits, where
// approvedAt in fullRecord gets by with three.
FinancialRecordCostSnapshot recordTestCosts()
{
    return FinancialRecordCostSnapshot({.materialCostTry = 100.0,
                                        .productionLaborCostTry = 20.0,
                                        .assemblyLaborCostTry = 10.0,
                                        .shippingCostTry = 15.0,
                                        .totalCostTry = 145.0,
                                        .capturedAt = LocalDateTime(2024, 5, 17, 9, 41, 7, 250, 125),
                                        .priceParamsVersion = QStringLiteral("2024-05")});
}

// Every optional field set.
FinancialRecord fullRecord()
{
    FinancialRecord::Fields fields;
    // The id agrees with documentId for order o1 and revision 2. It is set by hand, so it has to
    // be changed together with revisionNumber below.
    fields.id = QStringLiteral("o1_rev_2");
    fields.orderId = QStringLiteral("o1");
    fields.workOrderNumber = 3001;
    fields.sourceOfferId = QStringLiteral("off-9");
    fields.sourceOfferNumber = QStringLiteral("T-2024-17-2");
    fields.customerTitle = QStringLiteral("Işık Su Ltd.");
    fields.currency = QStringLiteral("USD");
    fields.isVatFree = true;
    fields.priceExclVat = 12000.0;
    fields.priceInclVat = 14400.0;
    fields.isShippingExcluded = true;
    fields.isAssemblyExcluded = true;
    fields.paymentType = QStringLiteral("SİPARİŞTE PEŞİN OLARAK");
    fields.exchangeRate = 32.5;
    fields.approvedAt = LocalDateTime(2024, 5, 17, 9, 41, 7, 250);
    fields.approvedByUserId = QStringLiteral("boss");
    fields.revisionNumber = 2;
    fields.orderRevisionId = QStringLiteral("rev-2");
    fields.costSnapshot = recordTestCosts();
    return FinancialRecord(std::move(fields));
}

// Every optional field absent.
FinancialRecord plainRecord()
{
    FinancialRecord::Fields fields;
    // Id and order id are equal because this record has no revision, and documentId adds its
    // suffix only above 0.
    fields.id = QStringLiteral("o1");
    fields.orderId = QStringLiteral("o1");
    fields.workOrderNumber = 3000;
    fields.sourceOfferId = QStringLiteral("off-9");
    fields.sourceOfferNumber = QStringLiteral("T-2024-17");
    fields.customerTitle = QStringLiteral("Ege Tarım");
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 10000.0;
    fields.priceInclVat = 12000.0;
    fields.approvedAt = LocalDateTime(2024, 1, 2, 3, 4, 5);
    return FinancialRecord(std::move(fields));
}

FinancialRecord throughLocalText(const FinancialRecord &record)
{
    // The first toJson turns the record into a CloudMap, the second turns that map into a JSON
    // value for dump. Parsing into ordered_json keeps the keys in the order of the text, where
    // plain nlohmann::json would sort them.
    const std::string text = record.toJson().toJson().dump();
    return FinancialRecord::fromJson(CloudMap::fromJson(nlohmann::ordered_json::parse(text)));
}

TEST(FinancialRecordTest, DocumentIdAppendsOnlyAPositiveRevision)
{
    const struct {
        int revision;
        // Zero and negative revisions both give the bare order id, so -2 yields o1 and not
        // o1_rev_-2.
        const char *expected;
    } cases[] = {{0, "o1"}, {3, "o1_rev_3"}, {12, "o1_rev_12"}, {-2, "o1"}};
    for (const auto &c : cases)
        EXPECT_EQ(FinancialRecord::documentId(QStringLiteral("o1"), c.revision), QLatin1String(c.expected)) << c.revision;
}

TEST(FinancialRecordTest, StoredFormKeepsKeyOrderWritesOptionalKeysOnlyWhenSetAndReadsBack)
{
    const FinancialRecord full = fullRecord();
    // QStringList equality compares item by item, so the position of a key counts as much as its
    // name. quantity and schemaVersion are listed although fullRecord does not set them: they are
    // written from their defaults.
    EXPECT_EQ(full.toJson().keys(),
              QStringList({"id", "orderId", "workOrderNumber", "sourceOfferId", "sourceOfferNumber", "customerTitle", "currency", "isVatFree",
                           "priceExclVat", "priceInclVat", "quantity", "isShippingExcluded", "isAssemblyExcluded", "paymentType",
                           "exchangeRate", "approvedAt", "approvedByUserId", "revisionNumber", "orderRevisionId", "costSnapshot",
                           "schemaVersion"}));
    EXPECT_EQ(full.toJson().value("approvedAt"), CloudValue("2024-05-17T09:41:07.250"));
    EXPECT_EQ(full.toJson().value("costSnapshot").toMap().keys(),
              QStringList({"materialCostTry", "productionLaborCostTry", "assemblyLaborCostTry", "shippingCostTry", "totalCostTry",
                           "capturedAt", "priceParamsVersion"}));
    EXPECT_EQ(full.toJson().value("costSnapshot").toMap().value("capturedAt"), CloudValue("2024-05-17T09:41:07.250125"));
    // Revision 0 and absent optionals are left out.
    EXPECT_EQ(plainRecord().toJson().keys(),
              QStringList({"id", "orderId", "workOrderNumber", "sourceOfferId", "sourceOfferNumber", "customerTitle", "currency", "isVatFree",
                           "priceExclVat", "priceInclVat", "quantity", "isShippingExcluded", "isAssemblyExcluded", "paymentType",
                           "approvedAt", "schemaVersion"}));
    for (const FinancialRecord &record : {full, plainRecord()}) {
        EXPECT_EQ(FinancialRecord::fromJson(record.toJson()), record) << record.id().toStdString();
        // The local text keeps reals apart from integers (10000.0 stays a real).
        EXPECT_EQ(throughLocalText(record), record) << record.id().toStdString();
    }
    // Comparing records cannot reveal a real that turned into an integer, because an integer price
    // is accepted on reading and converted. The kind is therefore checked on the parsed map
    // itself.
    EXPECT_TRUE(CloudMap::fromJson(nlohmann::ordered_json::parse(plainRecord().toJson().toJson().dump())).value("priceExclVat").isDouble());
}

TEST(FinancialRecordTest, AbsentKeysReadAsTheirDefaultsAndIntegersReadAsReals)
{
    CloudMap map = plainRecord().toJson();
    // revisionNumber and exchangeRate are not removed here, since plainRecord already leaves them
    // out of its map.
    for (const char *key : {"quantity", "isShippingExcluded", "isAssemblyExcluded", "paymentType", "schemaVersion"})
        map.remove(QLatin1String(key));
    map.insert("priceExclVat", 10000);
    // A null snapshot counts as absent, whereas a value of another kind, such as a list, makes
    // reading fail.
    map.insert("costSnapshot", nullptr);
    const FinancialRecord record = FinancialRecord::fromJson(map);
    // Not every numeric default is zero: quantity falls back to 1 and schemaVersion to 3, while
    // the revision number falls back to 0.
    EXPECT_EQ(record.quantity(), 1);
    EXPECT_FALSE(record.isShippingExcluded());
    EXPECT_FALSE(record.isAssemblyExcluded());
    EXPECT_EQ(record.paymentType(), QString());
    EXPECT_EQ(record.revisionNumber(), 0);
    EXPECT_EQ(record.schemaVersion(), 3);
    EXPECT_EQ(record.priceExclVat(), 10000.0);
    EXPECT_FALSE(record.costSnapshot().has_value());
    EXPECT_FALSE(record.exchangeRate().has_value());
}

TEST(FinancialRecordTest, MalformedStoredFormsFailToRead)
{
    // Each row spoils one thing in an otherwise valid map, so a failure can be traced to that key.
    // Missing, null and wrongly typed values all raise the same FormatError.
    const struct {
        const char *name;
        std::function<void(CloudMap &)> damage;
    } cases[] = {
        {"id missing", [](CloudMap &m) { m.remove("id"); }},
        {"orderId missing", [](CloudMap &m) { m.remove("orderId"); }},
        {"workOrderNumber missing", [](CloudMap &m) { m.remove("workOrderNumber"); }},
        {"workOrderNumber as text", [](CloudMap &m) { m.insert("workOrderNumber", "3001"); }},
        {"sourceOfferId missing", [](CloudMap &m) { m.remove("sourceOfferId"); }},
        {"sourceOfferNumber missing", [](CloudMap &m) { m.remove("sourceOfferNumber"); }},
        {"customerTitle null", [](CloudMap &m) { m.insert("customerTitle", nullptr); }},
        {"currency missing", [](CloudMap &m) { m.remove("currency"); }},
        {"isVatFree as text", [](CloudMap &m) { m.insert("isVatFree", "false"); }},
        {"priceExclVat as text", [](CloudMap &m) { m.insert("priceExclVat", "12000"); }},
        {"priceInclVat missing", [](CloudMap &m) { m.remove("priceInclVat"); }},
        {"approvedAt missing", [](CloudMap &m) { m.remove("approvedAt"); }},
        {"approvedAt unreadable", [](CloudMap &m) { m.insert("approvedAt", "yesterday"); }},
        {"costSnapshot a list", [](CloudMap &m) { m.insert("costSnapshot", CloudArray{}); }},
        {"costSnapshot without total",
         [](CloudMap &m) {
             // Starts from valid costs and damages only the nested map, so the throw has to come
             // from reading the snapshot. A snapshot that is present must be complete; a partial
             // one is not read as none.
             CloudMap costs = recordTestCosts().toJson();
             costs.remove("totalCostTry");
             m.insert("costSnapshot", costs);
         }},
        {"costSnapshot without capturedAt",
         [](CloudMap &m) {
             CloudMap costs = recordTestCosts().toJson();
             costs.remove("capturedAt");
             m.insert("costSnapshot", costs);
         }},
        {"quantity as real", [](CloudMap &m) { m.insert("quantity", 1.5); }},
    };
    for (const auto &c : cases) {
        // A fresh map for each row keeps damage from piling up, which would let later rows throw
        // for an earlier row's reason.
        CloudMap map = fullRecord().toJson();
        c.damage(map);
        EXPECT_THROW(FinancialRecord::fromJson(map), FormatError) << c.name;
    }
}

TEST(FinancialRecordTest, CopyReplacesOnlyGivenPricingAndTitleAndClearingTheRateWins)
{
    const FinancialRecord record = fullRecord();
    EXPECT_EQ(record.copyWith({}), record);

    FinancialRecordReplacements with;
    with.customerTitle = QStringLiteral("Yeni Ünvan");
    with.currency = QStringLiteral("EUR");
    with.isVatFree = false;
    with.priceExclVat = 1.5;
    with.priceInclVat = 1.8;
    with.isShippingExcluded = false;
    with.isAssemblyExcluded = false;
    with.paymentType = QStringLiteral("Vadeli");
    with.exchangeRate = 35.1;
    // Starting from the record's own fields keeps the id, the approval data and the cost snapshot
    // in the comparison, so a copy that altered one of them would fail.
    FinancialRecord::Fields expected = record.fields();
    expected.customerTitle = QStringLiteral("Yeni Ünvan");
    expected.currency = QStringLiteral("EUR");
    expected.isVatFree = false;
    expected.priceExclVat = 1.5;
    expected.priceInclVat = 1.8;
    expected.isShippingExcluded = false;
    expected.isAssemblyExcluded = false;
    expected.paymentType = QStringLiteral("Vadeli");
    expected.exchangeRate = 35.1;
    EXPECT_EQ(record.copyWith(with).fields(), expected);

    // The replacement still holds the rate 35.1, so the flag and the new value compete. The copy
    // must end up with no rate at all, neither 35.1 nor the original 32.5.
    with.clearExchangeRate = true;
    EXPECT_FALSE(record.copyWith(with).exchangeRate().has_value());
}

TEST(FinancialRecordTest, WriteFieldMapsNameTheirFieldsInOrderAndTheRateOnlyWhenSet)
{
    // Compared as a whole map, so a second key slipping into this partial write would fail the
    // test.
    EXPECT_EQ(fullRecord().toCustomerWriteFields(), (CloudMap{{"customerTitle", "Işık Su Ltd."}}));
    const CloudMap pricing = fullRecord().toPricingWriteFields();
    // The pricing write leaves out the ids, the title, the approval data and the cost snapshot.
    EXPECT_EQ(pricing.keys(), QStringList({"currency", "isVatFree", "priceExclVat", "priceInclVat", "isShippingExcluded",
                                           "isAssemblyExcluded", "paymentType", "exchangeRate"}));
    EXPECT_EQ(pricing.value("priceExclVat"), CloudValue(12000.0));
    EXPECT_EQ(pricing.value("exchangeRate"), CloudValue(32.5));
    EXPECT_FALSE(plainRecord().toPricingWriteFields().contains("exchangeRate"));
}

} // namespace
