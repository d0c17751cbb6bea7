/*
 * Checks how announcements and their targeting are read from cloud documents and written to them.
 * Reading gives defaults for missing values and unknown enumeration texts, but throws TypeError
 * when a plain field holds the wrong type. The tolerant cases form a table in which each row pairs
 * a document with a check that runs on the record read from it. The writing tests pin the keys of
 * a new announcement and read the map back, so both directions have to agree.
 */
#include "features/announcements/models/company_announcement.h"

#include "common/utils/local_date_time.h"
#include "platform/cloud/cloud_value.h"
#include "platform/errors/type_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace quorvalin {
namespace {

// Lets the case table write lists of mixed types inline; the parameter type turns each text,
// number or map into a CloudValue.
CloudArray announcementTexts(std::initializer_list<CloudValue> values)
{
    return CloudArray(values);
}

// One row of the table: a name for the output, the stored document and the expectations on the
// record read from it.
struct AnnouncementReadCase {
    const char *name;
    CloudMap data;
    std::function<void(const CompanyAnnouncement &)> check;
};

// googletest finds this function by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const AnnouncementReadCase &c, std::ostream *out)
{
    *out << c.name;
}

class CompanyAnnouncementReadTest : public ::testing::TestWithParam<AnnouncementReadCase> {};

TEST_P(CompanyAnnouncementReadTest, ReadsByTheFieldRules)
{
    const CompanyAnnouncement read = CompanyAnnouncement::fromFirestore(GetParam().data, QStringLiteral("doc-1"));
    // None of the documents holds an id, so this one can only come from the second argument.
    EXPECT_EQ(read.id(), QStringLiteral("doc-1"));
    GetParam().check(read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompanyAnnouncementReadTest,
    ::testing::Values(
        AnnouncementReadCase{"EmptyDocumentTakesDefaults", CloudMap(),
                             [](const CompanyAnnouncement &a) {
                                 // Plain fields get a default, while the date and the failure
                                 // reason stay absent, so a reader can tell "not set" from an
                                 // empty value.
                                 EXPECT_EQ(a.title(), QString());
                                 EXPECT_EQ(a.status(), AnnouncementSendStatus::Pending);
                                 EXPECT_EQ(a.targeting(), AnnouncementTargeting::all());
                                 EXPECT_EQ(a.resolvedRecipientCount(), 0);
                                 EXPECT_EQ(a.schemaVersion(), 1);
                                 EXPECT_FALSE(a.createdAt());
                                 EXPECT_FALSE(a.failureReason());
                             }},
        AnnouncementReadCase{"TargetingThatIsNoMapReadsAsAll", CloudMap{{"targeting", "users"}},
                             [](const CompanyAnnouncement &a) { EXPECT_EQ(a.targeting(), AnnouncementTargeting::all()); }},
        AnnouncementReadCase{"UnknownModeAndStatusTakeTheFirstValue",
                             CloudMap{{"status", "lost"}, {"targeting", CloudMap{{"mode", "teams"}}}},
                             [](const CompanyAnnouncement &a) {
                                 // Neither "lost" nor "teams" is a known value. They fall back to
                                 // Pending and All and the record stays readable.
                                 EXPECT_EQ(a.status(), AnnouncementSendStatus::Pending);
                                 EXPECT_EQ(a.targeting().mode(), AnnouncementTargetingMode::All);
                             }},
        AnnouncementReadCase{"CountsAreTruncatedAndDefaulted",
                             CloudMap{{"resolvedRecipientCount", 3.0}, {"deliveredDeviceCount", 7.9}, {"status", "partial"}},
                             [](const CompanyAnnouncement &a) {
                                 // Fractions are cut and not rounded: 7.9 gives 7. The failed
                                 // count is missing from the document and reads as 0.
                                 EXPECT_EQ(a.resolvedRecipientCount(), 3);
                                 EXPECT_EQ(a.deliveredDeviceCount(), 7);
                                 EXPECT_EQ(a.failedDeviceCount(), 0);
                                 EXPECT_EQ(a.status(), AnnouncementSendStatus::Partial);
                             }},
        AnnouncementReadCase{"IsoTextWithOffsetIsThatInstant", CloudMap{{"createdAt", "2024-05-17T12:00:00+02:00"}},
                             [](const CompanyAnnouncement &a) {
                                 // Noon at two hours ahead of UTC is 10:00 UTC. The check is fatal
                                 // because the next line dereferences the optional.
                                 ASSERT_TRUE(a.createdAt());
                                 EXPECT_EQ(*a.createdAt(), *CloudTimestamp::fromIso8601("2024-05-17T10:00:00Z"));
                             }},
        AnnouncementReadCase{"TextThatIsNoDateIsNoDate", CloudMap{{"createdAt", "yesterday"}, {"sentAt", nullptr}},
                             [](const CompanyAnnouncement &a) {
                                 // A text that cannot be parsed and a stored null end alike,
                                 // without an exception.
                                 EXPECT_FALSE(a.createdAt());
                                 EXPECT_FALSE(a.sentAt());
                             }},
        AnnouncementReadCase{"TimestampIsItsInstant", CloudMap{{"sentAt", CloudTimestamp(1700000000123456)}},
                             [](const CompanyAnnouncement &a) { EXPECT_EQ(a.sentAt(), CloudTimestamp(1700000000123456)); }},
        AnnouncementReadCase{"ListsKeepTheirTextsOnly",
                             CloudMap{{"targeting", CloudMap{{"mode", "users"}, {"userIds", announcementTexts({"a", 5, "b"})}}},
                                      {"skippedNoTokenUserIds", "u1"},
                                      {"resolvedRecipientUids", announcementTexts({"x", CloudMap(), "y"})}},
                             [](const CompanyAnnouncement &a) {
                                 // The 5 between the texts is dropped and the order of the others
                                 // is kept.
                                 EXPECT_EQ(a.targeting().userIds(), QStringList({"a", "b"}));
                                 EXPECT_TRUE(a.targeting().permissions().isEmpty());
                                 // Here the stored value is a single text and no list; it reads as
                                 // an empty list and not as a list of one.
                                 EXPECT_TRUE(a.skippedNoTokenUserIds().isEmpty());
                                 EXPECT_EQ(a.resolvedRecipientUids(), QStringList({"x", "y"}));
                             }},
        AnnouncementReadCase{"TargetingLabelTextIsAcceptedAndDropped", CloudMap{{"targetingLabel", "All"}, {"failureReason", "no_recipients"}},
                             [](const CompanyAnnouncement &a) { EXPECT_EQ(a.failureReason(), QStringLiteral("no_recipients")); }}));

// The strict side of reading: each map has a single field of the wrong type. A count stored as the
// text "3" is not converted, and a status that is a number throws although an unknown status text
// would fall back.
TEST(CompanyAnnouncement, WrongStoredTypesMakeTheRecordUnreadable)
{
    const std::vector<CloudMap> unreadable = {
        {{"title", 5}},
        {{"body", true}},
        {{"sentByDisplayName", CloudArray{}}},
        {{"resolvedRecipientCount", "3"}},
        {{"schemaVersion", CloudMap()}},
        {{"targetingLabel", 1}},
        {{"failureReason", 2}},
        {{"status", 1}},
    };
    // The key in the message tells which of the maps was accepted.
    for (const CloudMap &data : unreadable)
        EXPECT_THROW(CompanyAnnouncement::fromFirestore(data, QStringLiteral("x")), TypeError) << data.keys().join(",").toStdString();
}

// The record is filled with results on purpose: status Sent, one recipient and the counts 4 and 2.
// None of them may reach the map for a new announcement, which starts as pending and has no result
// keys.
TEST(CompanyAnnouncement, TheCreateMapHoldsExactlyTheApplicationKeysInOrder)
{
    CompanyAnnouncement::Fields fields;
    fields.id = QStringLiteral("a1");
    fields.title = QStringLiteral("Title");
    fields.body = QStringLiteral("Body");
    fields.status = AnnouncementSendStatus::Sent;
    fields.sentByUserId = QStringLiteral("boss");
    fields.sentByDisplayName = QStringLiteral("Boss");
    fields.resolvedRecipientUids = {QStringLiteral("u1")};
    fields.resolvedRecipientCount = 4;
    fields.deliveredDeviceCount = 2;
    fields.targeting = AnnouncementTargeting::users({QStringLiteral("u1"), QStringLiteral("u2")});
    // Ends in 456 microseconds beyond the last whole millisecond, so a conversion through
    // milliseconds would fail the comparison at the end.
    const CloudTimestamp at(1700000000123456);
    const CloudMap written = CompanyAnnouncement(fields).toCreateFirestore(at);

    EXPECT_EQ(written.keys(), QStringList({"id", "title", "body", "status", "sentByUserId", "sentByDisplayName", "createdAt",
                                           "targeting", "schemaVersion"}));
    EXPECT_EQ(written.value("status").toText(), QStringLiteral("pending"));
    EXPECT_EQ(written.value("createdAt").toTimestamp(), at);
    EXPECT_EQ(written.value("schemaVersion"), CloudValue(1));
    const CloudMap targeting = written.value("targeting").toMap();
    EXPECT_EQ(targeting.keys(), QStringList({"mode", "userIds", "permissions"}));
    EXPECT_EQ(targeting.value("mode").toText(), QStringLiteral("users"));
    // find() tells a missing key from a stored null. The key must be there, and the check is fatal
    // because the next line dereferences the result.
    ASSERT_TRUE(targeting.find("permissions"));
    EXPECT_TRUE(targeting.find("permissions")->isNull());

    // Reads the written map back: the null permissions must become an empty list, or the targeting
    // would not equal the original.
    const CompanyAnnouncement back = CompanyAnnouncement::fromFirestore(written, QStringLiteral("a1"));
    EXPECT_EQ(back.targeting(), fields.targeting);
    EXPECT_TRUE(back.targeting().permissions().isEmpty());
    EXPECT_EQ(back.createdAt(), at) << "microseconds survive";
}

// A list that does not belong to the mode is stored as null, neither left out nor empty, so the
// map has three keys in each mode.
TEST(AnnouncementTargeting, TheAllTargetingWritesBothListsAsNull)
{
    const CloudMap all = AnnouncementTargeting::all().toFirestore();
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(all.find("userIds")->isNull());
    EXPECT_TRUE(all.find("permissions")->isNull());
    const CloudMap byPermission = AnnouncementTargeting::permissions({QStringLiteral("createOrders")}).toFirestore();
    EXPECT_TRUE(byPermission.find("userIds")->isNull());
    EXPECT_EQ(byPermission.value("permissions").toArray().size(), 1u);
}

} // namespace
} // namespace quorvalin
