/*
 * Checks how order revisions are turned into the CloudMap form they are stored in and back. Two
 * sample revisions, one bare and one with its optional fields set, are written by toJson and
 * compared for key order, value kinds and an unchanged round trip. The read tests take such a
 * written map, alter it through withJsonChange and pass it to fromJson. One table lists
 * alterations that reading tolerates and what they turn into, the other lists those it refuses and
 * the key the error must name. Older stored forms are covered as well: they are read, but written
 * back in the current form.
 */
#include "features/order_revisions/models/order_revision_json.h"
#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

// The three full counts differ (4, 3 and 2), so a reader that mixes them up cannot pass the round
// trip. hasModuleConfiguration is left at its default.
OrderRevisionRequestedConfiguration jsonTestConfiguration()
{
    OrderRevisionRequestedConfiguration configuration;
    configuration.aFull = 4;
    configuration.aHalf = 1;
    configuration.bFull = 3;
    configuration.bHalf = 0;
    configuration.hFull = 2;
    configuration.hHalf = 1;
    configuration.isStainless = true;
    configuration.isOfficial = false;
    configuration.volume = 31.5;
    configuration.material = QStringLiteral("AISI 304 Stainless Steel");
    return configuration;
}

// A revision with nothing optional set.
OrderRevision bareJsonRevision()
{
    OrderRevision::Fields fields;
    fields.id = QStringLiteral("rev-1");
    fields.orderId = QStringLiteral("o-7");
    fields.revisionNumber = 2;
    fields.requestedConfiguration = jsonTestConfiguration();
    fields.reason = OrderRevisionReason::siteConstraint;
    fields.status = OrderRevisionStatus::pendingOffer;
    fields.requestedAt = LocalDateTime(2025, 3, 7, 14, 5, 9, 123);
    return OrderRevision(std::move(fields));
}

// Builds on the bare fields, so the required values are the same in both samples except for the
// status, which is replaced.
OrderRevision fullJsonRevision()
{
    OrderRevision::Fields fields = bareJsonRevision().fields();
    fields.revisionOfferId = QStringLiteral("T-100-R1");
    fields.revisionOfferNumber = QStringLiteral("T-100-R1");
    fields.reasonNote = QStringLiteral("Gate too narrow");
    fields.operationalCostBearer = OrderRevisionOperationalCostBearer::thirdParty;
    fields.operationalCostInclVat = 500.25;
    fields.status = OrderRevisionStatus::rejected;
    fields.requestedByUserId = QStringLiteral("u-req");
    // The last two arguments are 5 milliseconds and 250 microseconds, which gives a date whose
    // text needs six fraction digits.
    fields.offerCreatedAt = LocalDateTime(2025, 3, 8, 9, 0, 0, 5, 250);
    fields.offerCreatedByUserId = QStringLiteral("u-offer");
    fields.customerApprovedAt = LocalDateTime(2025, 3, 9, 10, 0, 0, 0);
    fields.customerApprovedByUserId = QStringLiteral("u-approve");
    fields.rejectedAt = LocalDateTime(2025, 3, 10, 11, 30, 0, 999);
    fields.rejectedByUserId = QStringLiteral("u-reject");
    fields.rejectionReason = QStringLiteral("Too expensive");
    fields.revisionGroupId = QStringLiteral("g-1");
    fields.groupedOrderIds = {QStringLiteral("o-7"), QStringLiteral("o-8")};
    return OrderRevision(std::move(fields));
}

// Starting from a map that toJson wrote keeps everything but the change valid, so a different
// result can be put down to that change alone.
CloudMap withJsonChange(const OrderRevision &revision, const std::function<void(CloudMap &)> &change)
{
    CloudMap map = OrderRevisionJson::toJson(revision);
    change(map);
    return map;
}

TEST(OrderRevisionJsonTest, KeysAreWrittenInTheirOrderAndOptionalOnesOnlyWhenSet)
{
    // Lists compare in order, so a moved key fails as well as a missing one. reasonNote is written
    // although the bare revision sets no note, while the zero cost and the empty group list are
    // left out.
    EXPECT_EQ(OrderRevisionJson::toJson(bareJsonRevision()).keys(),
              QStringList({"id", "orderId", "revisionNumber", "requestedConfiguration", "reason", "reasonNote", "status",
                           "requestedAt", "schemaVersion"}));
    // Optional keys have fixed places among the required ones: revisionOfferId, for example,
    // follows revisionNumber and is not appended at the end.
    EXPECT_EQ(OrderRevisionJson::toJson(fullJsonRevision()).keys(),
              QStringList({"id", "orderId", "revisionNumber", "revisionOfferId", "revisionOfferNumber", "requestedConfiguration",
                           "reason", "reasonNote", "operationalCostBearer", "operationalCostInclVat", "status", "requestedAt",
                           "requestedByUserId", "offerCreatedAt", "offerCreatedByUserId", "customerApprovedAt",
                           "customerApprovedByUserId", "rejectedAt", "rejectedByUserId", "rejectionReason", "revisionGroupId",
                           "groupedOrderIds", "schemaVersion"}));
    // The nested map has no optional keys: hasModuleConfiguration appears even though the sample
    // never sets it.
    EXPECT_EQ(OrderRevisionJson::toJson(bareJsonRevision()).value("requestedConfiguration").toMap().keys(),
              QStringList({"aFull", "aHalf", "bFull", "bHalf", "hFull", "hHalf", "isStainless", "isOfficial", "volume", "material",
                           "hasModuleConfiguration"}));
}

TEST(OrderRevisionJsonTest, ValuesAreWrittenInTheirStoredKinds)
{
    const CloudMap map = OrderRevisionJson::toJson(fullJsonRevision());
    EXPECT_EQ(map.value("revisionNumber"), CloudValue(2));
    // Enum values are stored by name, so renaming one in the stored form would make existing
    // records read as something else.
    EXPECT_EQ(map.value("reason"), CloudValue("siteConstraint"));
    EXPECT_EQ(map.value("operationalCostBearer"), CloudValue("thirdParty"));
    EXPECT_EQ(map.value("operationalCostInclVat"), CloudValue(500.25));
    EXPECT_EQ(map.value("status"), CloudValue("rejected"));
    // The fraction has three digits when there are no microseconds and six when there are: 123 ms
    // gives .123, while 5 ms and 250 µs give .005250.
    EXPECT_EQ(map.value("requestedAt"), CloudValue("2025-03-07T14:05:09.123"));
    EXPECT_EQ(map.value("offerCreatedAt"), CloudValue("2025-03-08T09:00:00.005250"));
    EXPECT_EQ(map.value("groupedOrderIds"), CloudValue(CloudArray{CloudValue("o-7"), CloudValue("o-8")}));
    // Neither sample sets a schema version, so this is the default.
    EXPECT_EQ(map.value("schemaVersion"), CloudValue(2));
    const CloudMap configuration = map.value("requestedConfiguration").toMap();
    // Halves are integers, never truth values.
    EXPECT_EQ(configuration.value("aHalf"), CloudValue(1));
    EXPECT_EQ(configuration.value("bHalf"), CloudValue(0));
    EXPECT_EQ(configuration.value("isStainless"), CloudValue(true));
    EXPECT_EQ(configuration.value("volume"), CloudValue(31.5));
    // A UTC instant is written as local text without a zone.
    OrderRevision::Fields fields = bareJsonRevision().fields();
    // The final true marks the time as UTC.
    fields.requestedAt = LocalDateTime(2025, 3, 7, 12, 0, 0, 0, 0, true);
    const QString written = OrderRevisionJson::toJson(OrderRevision(fields)).value("requestedAt").toText();
    // The expected text is computed, not spelled out, because it depends on the time zone of the
    // machine: 12:00 UTC becomes 14:00 where local time is two hours ahead.
    EXPECT_EQ(written, fields.requestedAt.toLocal().toIso8601());
    // On a machine whose local time is UTC the hour does not change, and the missing Z is then the
    // only sign of the conversion.
    EXPECT_FALSE(written.endsWith(QLatin1Char('Z')));
}

TEST(OrderRevisionJsonTest, WrittenFormsReadBackUnchanged)
{
    for (const OrderRevision &revision : {bareJsonRevision(), fullJsonRevision()}) {
        EXPECT_EQ(OrderRevisionJson::fromJson(OrderRevisionJson::toJson(revision)), revision);
    }
    const CloudMap written = OrderRevisionJson::toJson(fullJsonRevision());
    // The other direction, compared as maps: this shows that reading loses nothing of the written
    // form, whatever the equality of two revisions takes into account.
    EXPECT_EQ(OrderRevisionJson::toJson(OrderRevisionJson::fromJson(written)), written);
}

TEST(OrderRevisionJsonTest, ABareRecordReadsWithNoOfferCostOrGroup)
{
    const OrderRevision read = OrderRevisionJson::fromJson(OrderRevisionJson::toJson(bareJsonRevision()));
    EXPECT_EQ(read.revisionOfferId(), std::nullopt);
    EXPECT_EQ(read.revisionOfferNumber(), std::nullopt);
    EXPECT_EQ(read.operationalCostBearer(), std::nullopt);
    // A missing cost reads as plain zero, not as an empty optional like the fields around it.
    EXPECT_EQ(read.operationalCostInclVat(), 0.0);
    EXPECT_EQ(read.revisionGroupId(), std::nullopt);
    EXPECT_TRUE(read.groupedOrderIds().isEmpty());
    // Without a group the effective list falls back to the revision's own order, so it holds o-7
    // while the stored list is empty.
    EXPECT_EQ(read.effectiveGroupedOrderIds(), QStringList{"o-7"});
    EXPECT_FALSE(read.isGrouped());
}

TEST(OrderRevisionJsonTest, ACostOfZeroIsLeftOutAndReadsLikeAMissingOne)
{
    OrderRevision::Fields fields = fullJsonRevision().fields();
    fields.operationalCostInclVat = 0;
    const CloudMap written = OrderRevisionJson::toJson(OrderRevision(fields));
    EXPECT_FALSE(written.contains("operationalCostInclVat"));
    // Puts the zero back by hand, since toJson would never write it. Both forms must read as equal
    // revisions, which is what makes leaving the key out harmless.
    const CloudMap storedZero = withJsonChange(OrderRevision(fields), [](CloudMap &map) { map.insert("operationalCostInclVat", 0); });
    EXPECT_EQ(OrderRevisionJson::fromJson(storedZero), OrderRevisionJson::fromJson(written));
}

// One stored value changed, and what the record reads as.
struct LenientReadCase {
    // Also becomes the last part of the test name, so it must be unique within the table and use
    // only letters, digits and underscores.
    const char *name;
    std::function<void(CloudMap &)> change;
    // Holds its own expectations, because each row looks at different fields of the revision.
    std::function<void(const OrderRevision &)> check;
};

// GoogleTest finds this through the namespace of the type. Without it, failure output would show
// the raw bytes of the case.
void PrintTo(const LenientReadCase &readCase, std::ostream *out)
{
    *out << readCase.name;
}

class OrderRevisionLenientReadTest : public ::testing::TestWithParam<LenientReadCase> {};

TEST_P(OrderRevisionLenientReadTest, ReadsAsExpected)
{
    // The full sample is used because it has the optional fields set: a field that reads as none
    // then shows that the altered value was discarded, not that it was never there.
    const OrderRevision read = OrderRevisionJson::fromJson(withJsonChange(fullJsonRevision(), GetParam().change));
    GetParam().check(read);
}

// Rows fall into a few rules. Empty text or a wrong kind counts as none for the offer fields and
// optional dates listed here, and unknown enum text falls back to a default. Null and unknown text
// differ for the cost bearer: null means no bearer, while "insurer" reads as customer. Retired
// names and layouts are translated to current ones.
INSTANTIATE_TEST_SUITE_P(
    Values, OrderRevisionLenientReadTest,
    ::testing::Values(
        LenientReadCase{"EmptyOfferIdIsNone", [](CloudMap &map) { map.insert("revisionOfferId", ""); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.revisionOfferId(), std::nullopt); }},
        LenientReadCase{"NumericOfferNumberIsNone", [](CloudMap &map) { map.insert("revisionOfferNumber", 12); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.revisionOfferNumber(), std::nullopt); }},
        LenientReadCase{"EmptyGroupIdIsNone", [](CloudMap &map) { map.insert("revisionGroupId", ""); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.revisionGroupId(), std::nullopt); }},
        LenientReadCase{"RetiredStatusPendingCommercial", [](CloudMap &map) { map.insert("status", "pendingCommercial"); },
                        [](const OrderRevision &r) {
                            // This retired name has its own translation. Without it, the status
                            // would fall back to pendingOffer like any unknown text and the
                            // revision would move back a step.
                            EXPECT_EQ(r.status(), OrderRevisionStatus::pendingCustomerApproval);
                            // Writing uses the current name, so the retired one disappears once
                            // the record is saved again.
                            EXPECT_EQ(OrderRevisionJson::toJson(r).value("status"), CloudValue("pendingCustomerApproval"));
                        }},
        LenientReadCase{"RetiredStatusPendingTechnical", [](CloudMap &map) { map.insert("status", "pendingTechnical"); },
                        [](const OrderRevision &r) {
                            // The result is the same as for an unknown status, so this row alone
                            // does not show whether the name is translated or merely falls through
                            // to the default.
                            EXPECT_EQ(r.status(), OrderRevisionStatus::pendingOffer);
                            EXPECT_EQ(OrderRevisionJson::toJson(r).value("status"), CloudValue("pendingOffer"));
                        }},
        LenientReadCase{"UnknownStatusIsPendingOffer", [](CloudMap &map) { map.insert("status", "archived"); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.status(), OrderRevisionStatus::pendingOffer); }},
        LenientReadCase{"MissingStatusIsPendingOffer", [](CloudMap &map) { map.remove("status"); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.status(), OrderRevisionStatus::pendingOffer); }},
        LenientReadCase{"UnknownReasonIsOther", [](CloudMap &map) { map.insert("reason", "weather"); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.reason(), OrderRevisionReason::other); }},
        LenientReadCase{"MissingReasonIsOther", [](CloudMap &map) { map.remove("reason"); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.reason(), OrderRevisionReason::other); }},
        LenientReadCase{"MissingNoteIsEmpty", [](CloudMap &map) { map.remove("reasonNote"); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.reasonNote(), QString()); }},
        LenientReadCase{"UnknownBearerIsCustomer", [](CloudMap &map) { map.insert("operationalCostBearer", "insurer"); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.operationalCostBearer(), OrderRevisionOperationalCostBearer::customer); }},
        LenientReadCase{"NullBearerIsNone", [](CloudMap &map) { map.insert("operationalCostBearer", nullptr); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.operationalCostBearer(), std::nullopt); }},
        LenientReadCase{"IntegerCostReads", [](CloudMap &map) { map.insert("operationalCostInclVat", 700); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.operationalCostInclVat(), 700.0); }},
        LenientReadCase{"EmptyOptionalDateIsNone", [](CloudMap &map) { map.insert("rejectedAt", ""); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.rejectedAt(), std::nullopt); }},
        LenientReadCase{"NonTextOptionalDateIsNone", [](CloudMap &map) { map.insert("customerApprovedAt", 17); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.customerApprovedAt(), std::nullopt); }},
        LenientReadCase{"GroupedIdsKeepNonEmptyTexts",
                        [](CloudMap &map) {
                            // The empty text and the number are dropped without failing the read,
                            // and the rest keep their order: o-7, "", 5, o-9 becomes o-7, o-9.
                            map.insert("groupedOrderIds", CloudArray{CloudValue("o-7"), CloudValue(""), CloudValue(5), CloudValue("o-9")});
                        },
                        [](const OrderRevision &r) { EXPECT_EQ(r.groupedOrderIds(), QStringList({"o-7", "o-9"})); }},
        LenientReadCase{"GroupedIdsOfOneAreNotAGroup",
                        [](CloudMap &map) { map.insert("groupedOrderIds", CloudArray{CloudValue("o-8")}); },
                        [](const OrderRevision &r) {
                            // The one listed id is o-8, yet the effective list holds the
                            // revision's own order, o-7: a list of one is ignored, not merged.
                            EXPECT_EQ(r.effectiveGroupedOrderIds(), QStringList{"o-7"});
                            // The group id g-1 is still set in this record, so a group id alone
                            // does not make a revision grouped.
                            EXPECT_FALSE(r.isGrouped());
                        }},
        LenientReadCase{"GroupedIdsNotAListAreEmpty", [](CloudMap &map) { map.insert("groupedOrderIds", "o-7,o-8"); },
                        [](const OrderRevision &r) { EXPECT_TRUE(r.groupedOrderIds().isEmpty()); }},
        LenientReadCase{"MissingSchemaVersionIsTwo", [](CloudMap &map) { map.remove("schemaVersion"); },
                        [](const OrderRevision &r) { EXPECT_EQ(r.schemaVersion(), 2); }},
        LenientReadCase{"NestedDefaults",
                        [](CloudMap &map) {
                            CloudMap configuration = map.value("requestedConfiguration").toMap();
                            // Just the keys with a default are removed. Taking out volume,
                            // material or hFull would make the read fail, as the refused cases
                            // show.
                            for (const char *key : {"aHalf", "bHalf", "hHalf", "isStainless", "isOfficial", "hasModuleConfiguration"})
                                configuration.remove(key);
                            // The edit was made on a local map, so it has to be put back to take
                            // effect.
                            map.insert("requestedConfiguration", configuration);
                        },
                        [](const OrderRevision &r) {
                            const OrderRevisionRequestedConfiguration &c = r.requestedConfiguration();
                            EXPECT_EQ(c.aHalf, 0);
                            EXPECT_EQ(c.bHalf, 0);
                            EXPECT_EQ(c.hHalf, 0);
                            EXPECT_FALSE(c.isStainless);
                            EXPECT_FALSE(c.isOfficial);
                            // The odd one out: a missing hasModuleConfiguration reads as true,
                            // while the other two flags read as false.
                            EXPECT_TRUE(c.hasModuleConfiguration);
                            // A key that was not removed keeps its value, so the defaults apply
                            // key by key and not to the whole configuration.
                            EXPECT_EQ(c.aFull, 4);
                        }},
        LenientReadCase{"FlatConfigurationOfOlderRecords",
                        [](CloudMap &map) {
                            // With no nested map, the configuration keys are looked up at the top
                            // level of the record. This form is also read more leniently: volume
                            // and material are absent here and keep their defaults, whereas a
                            // nested configuration without them is refused.
                            map.remove("requestedConfiguration");
                            map.insert("aFull", 3);
                            map.insert("hHalf", 1);
                        },
                        [](const OrderRevision &r) {
                            // Starts from a default configuration, so the comparison also shows
                            // that the keys absent from the record were left at their defaults.
                            OrderRevisionRequestedConfiguration expected;
                            expected.aFull = 3;
                            expected.hHalf = 1;
                            expected.hasModuleConfiguration = true;
                            EXPECT_EQ(r.requestedConfiguration(), expected);
                        }}),
    [](const ::testing::TestParamInfo<LenientReadCase> &info) { return std::string(info.param.name); });

TEST(OrderRevisionJsonTest, RetiredApprovalKeysAreReadInPlaceOfMissingOnesAndNeverWritten)
{
    // Each current key is removed before its retired counterpart is added, otherwise the current
    // value would be used and the fallback never reached. The technical pair stands in for
    // offerCreated, the commercial pair for customerApproved.
    const CloudMap stored = withJsonChange(fullJsonRevision(), [](CloudMap &map) {
        for (const char *key : {"offerCreatedAt", "offerCreatedByUserId", "customerApprovedAt", "customerApprovedByUserId"})
            map.remove(key);
        map.insert("technicalApprovedAt", "2024-01-02T03:04:05.006");
        map.insert("technicalApprovedByUserId", "u-tech");
        map.insert("commercialApprovedAt", "2024-02-03T04:05:06.007");
        map.insert("commercialApprovedByUserId", "u-com");
    });
    const OrderRevision read = OrderRevisionJson::fromJson(stored);
    // The times and user ids differ between the two pairs, so a crossed mapping would show.
    EXPECT_EQ(read.offerCreatedAt(), LocalDateTime(2024, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(read.offerCreatedByUserId(), QStringLiteral("u-tech"));
    EXPECT_EQ(read.customerApprovedAt(), LocalDateTime(2024, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(read.customerApprovedByUserId(), QStringLiteral("u-com"));
    // Saving moves the values to the current keys, so an old record is converted the first time it
    // is written again.
    const CloudMap written = OrderRevisionJson::toJson(read);
    for (const char *retired : {"technicalApprovedAt", "technicalApprovedByUserId", "commercialApprovedAt", "commercialApprovedByUserId"})
        EXPECT_FALSE(written.contains(retired)) << retired;
    EXPECT_EQ(written.value("offerCreatedByUserId"), CloudValue("u-tech"));

    // The current keys win over the retired ones.
    const CloudMap both = withJsonChange(fullJsonRevision(), [](CloudMap &map) {
        map.insert("technicalApprovedAt", "2024-01-02T03:04:05.006");
        map.insert("technicalApprovedByUserId", "u-tech");
    });
    EXPECT_EQ(OrderRevisionJson::fromJson(both).offerCreatedByUserId(), QStringLiteral("u-offer"));
    EXPECT_EQ(OrderRevisionJson::fromJson(both).offerCreatedAt(), fullJsonRevision().offerCreatedAt());
}

// A stored form that must not read, with the error kind and the key it names.
struct RefusedReadCase {
    const char *name;
    // Receives the written map of the full sample and spoils one entry in it.
    std::function<void(CloudMap &)> change;
    // True for a missing value or one of the wrong kind, false for text that is of the right kind
    // but cannot be parsed, such as "yesterday" for a date.
    bool isTypeError;
    // The innermost key at fault: a configuration without its volume must be reported as volume,
    // not as requestedConfiguration.
    const char *namedKey;
};

void PrintTo(const RefusedReadCase &readCase, std::ostream *out)
{
    *out << readCase.name;
}

class OrderRevisionRefusedReadTest : public ::testing::TestWithParam<RefusedReadCase> {};

TEST_P(OrderRevisionRefusedReadTest, FailsNamingTheKey)
{
    const CloudMap map = withJsonChange(fullJsonRevision(), GetParam().change);
    QString message;
    // Stays false when a FormatError is caught, so this one flag tells the two kinds apart. An
    // exception of another kind is not caught and fails the test by itself.
    bool typeError = false;
    try {
        OrderRevisionJson::fromJson(map);
        // Does not end the test, so the checks below still run, and they report an empty message
        // too.
        ADD_FAILURE() << "read";
    } catch (const TypeError &error) {
        typeError = true;
        message = error.message();
    } catch (const FormatError &error) {
        message = error.message();
    }
    EXPECT_EQ(typeError, GetParam().isTypeError);
    // The key has to stand in double quotes. Otherwise the letters alone could match by chance, as
    // "id" does inside the word "invalid".
    EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(QLatin1String(GetParam().namedKey)))) << message.toStdString();
}

// Returns just the nested map, without the given key. The caller has to insert it again under
// requestedConfiguration.
CloudMap configurationWithout(const CloudMap &map, const char *key)
{
    CloudMap configuration = map.value("requestedConfiguration").toMap();
    configuration.remove(key);
    return configuration;
}

// Several rows mark where tolerance ends. An unknown status text is accepted, but a number is not.
// An empty rejectedAt means none, but "soon" is an error. An integer cost is read, but the text
// "500" is not converted. A numeric offer number counts as none, while a numeric rejection reason
// is refused, so optional text fields do not all follow one rule.
INSTANTIATE_TEST_SUITE_P(
    Values, OrderRevisionRefusedReadTest,
    ::testing::Values(
        RefusedReadCase{"MissingId", [](CloudMap &map) { map.remove("id"); }, true, "id"},
        RefusedReadCase{"NumericOrderId", [](CloudMap &map) { map.insert("orderId", 7); }, true, "orderId"},
        RefusedReadCase{"TextRevisionNumber", [](CloudMap &map) { map.insert("revisionNumber", "2"); }, true, "revisionNumber"},
        RefusedReadCase{"MissingRequestedAt", [](CloudMap &map) { map.remove("requestedAt"); }, true, "requestedAt"},
        RefusedReadCase{"UnreadableRequestedAt", [](CloudMap &map) { map.insert("requestedAt", "yesterday"); }, false, "requestedAt"},
        RefusedReadCase{"UnreadableRejectedAt", [](CloudMap &map) { map.insert("rejectedAt", "soon"); }, false, "rejectedAt"},
        RefusedReadCase{"ConfigurationNotAMap", [](CloudMap &map) { map.insert("requestedConfiguration", "4x3x2"); }, true,
                        "requestedConfiguration"},
        RefusedReadCase{"ConfigurationWithoutVolume",
                        [](CloudMap &map) { map.insert("requestedConfiguration", configurationWithout(map, "volume")); }, true, "volume"},
        RefusedReadCase{"ConfigurationWithoutMaterial",
                        [](CloudMap &map) { map.insert("requestedConfiguration", configurationWithout(map, "material")); }, true,
                        "material"},
        RefusedReadCase{"ConfigurationWithoutHFull",
                        [](CloudMap &map) { map.insert("requestedConfiguration", configurationWithout(map, "hFull")); }, true, "hFull"},
        RefusedReadCase{"TextCost", [](CloudMap &map) { map.insert("operationalCostInclVat", "500"); }, true, "operationalCostInclVat"},
        RefusedReadCase{"NumericRejectionReason", [](CloudMap &map) { map.insert("rejectionReason", 3); }, true, "rejectionReason"},
        RefusedReadCase{"NumericStatus", [](CloudMap &map) { map.insert("status", 1); }, true, "status"}),
    [](const ::testing::TestParamInfo<RefusedReadCase> &info) { return std::string(info.param.name); });

} // namespace
