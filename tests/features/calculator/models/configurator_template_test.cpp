/*
 * Pins how a tank layout is turned into a document id, read from a stored map, written for
 * creation and copied, and which layouts and descriptions the limits accept. Reading is tolerant
 * in one direction only: an absent key gets a default, while a present key of the wrong type
 * throws. The id travels beside the map as its own argument and is not among the written keys.
 * Most tests fill a Fields struct, build an immutable-style value from it and compare the getters
 * or the resulting map.
 */
#include "features/calculator/models/configurator_template.h"
#include "features/calculator/models/configurator_template_limits.h"
#include "platform/cloud/cloud_timestamp.h"
#include "platform/errors/type_error.h"

#include <gtest/gtest.h>

using namespace quorvalin;

// Each axis contributes its full count followed by 1 or 0 for the half module, so 3 full and a
// half on A gives a3_1. The static function and the value's own geometryIdValue() must agree on
// every row.
TEST(ConfiguratorTemplateTest, GeometryIdWritesCountsAndHalfDigits)
{
    const struct {
        int aFull;
        bool aHalf;
        int bFull;
        bool bHalf;
        int hFull;
        bool hHalf;
        const char *expected;
    } rows[] = {
        {3, true, 2, false, 2, false, "a3_1_b2_0_h2_0"},
        {0, true, 20, true, 3, true, "a0_1_b20_1_h3_1"},
        {10, false, 1, false, 4, false, "a10_0_b1_0_h4_0"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(ConfiguratorTemplate::geometryId(row.aFull, row.aHalf, row.bFull, row.bHalf, row.hFull, row.hHalf), row.expected);
        ConfiguratorTemplate::Fields fields;
        fields.aFull = row.aFull;
        fields.aHalf = row.aHalf;
        fields.bFull = row.bFull;
        fields.bHalf = row.bHalf;
        fields.hFull = row.hFull;
        fields.hHalf = row.hHalf;
        // Set to a non-empty text to show that the description does not enter the id.
        fields.description = QStringLiteral("ignored");
        EXPECT_EQ(ConfiguratorTemplate(fields).geometryIdValue(), row.expected);
    }
}

TEST(ConfiguratorTemplateTest, ReaderDefaultsTruncatesAndReadsTimes)
{
    // The count is in microseconds since the epoch, so this stamp lies 123456 microseconds past a
    // whole second.
    const CloudTimestamp stamp(1'700'000'000'123'456);
    // Mixes the accepted forms on purpose: a double and integers for counts, ISO text for one time
    // and a timestamp for the other. The keys aHalf, hHalf and updatedBy are left out to exercise
    // the defaults.
    const ConfiguratorTemplate read = ConfiguratorTemplate::fromFirestore(
        {{"description", "Roof tank"}, {"aFull", 2.9}, {"bFull", qint64(3)}, {"bHalf", true}, {"hFull", qint64(2)},
         {"createdAt", "2024-03-01T10:20:30.5Z"}, {"updatedAt", stamp}, {"createdBy", "u1"}, {"schemaVersion", qint64(1)}},
        "a2_0_b3_1_h2_0");
    EXPECT_EQ(read.id(), "a2_0_b3_1_h2_0");
    EXPECT_EQ(read.description(), "Roof tank");
    EXPECT_EQ(read.aFull(), 2); // 2.9 truncated
    EXPECT_FALSE(read.aHalf()); // missing
    EXPECT_EQ(read.bFull(), 3);
    EXPECT_TRUE(read.bHalf());
    EXPECT_EQ(read.hFull(), 2);
    EXPECT_FALSE(read.hHalf());
    // ASSERT stops the test here when the time is absent, because the next line dereferences the
    // optional.
    ASSERT_TRUE(read.createdAt());
    EXPECT_EQ(*read.createdAt(), QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 500), Qt::UTC));
    ASSERT_TRUE(read.updatedAt());
    EXPECT_EQ(*read.updatedAt(), stamp.toDateTime());
    EXPECT_EQ(read.createdBy(), "u1");
    EXPECT_EQ(read.updatedBy(), ""); // missing

    // With no keys at all the read still succeeds: texts are empty, counts are 0 and times are
    // absent.
    const ConfiguratorTemplate empty = ConfiguratorTemplate::fromFirestore({}, "x");
    EXPECT_EQ(empty.description(), "");
    EXPECT_EQ(empty.aFull(), 0);
    EXPECT_FALSE(empty.createdAt());
}

TEST(ConfiguratorTemplateTest, ReadDateTimeAcceptsTimestampsAndIsoTextOnly)
{
    const CloudValue timestamp(CloudTimestamp(86'400'000'000));
    // The offset is applied, not dropped: 23:59:59 at +03:00 is 20:59:59 UTC on the same day.
    const CloudValue iso(QStringLiteral("2023-12-31T23:59:59+03:00"));
    const CloudValue garbage(QStringLiteral("yesterday"));
    // A plain integer is refused even though it could pass for a count of seconds; only a
    // timestamp value or ISO text gives a time.
    const CloudValue number(qint64(1700000000));
    const CloudValue null(nullptr);
    EXPECT_EQ(ConfiguratorTemplate::readDateTime(&timestamp), QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(ConfiguratorTemplate::readDateTime(&iso), QDateTime(QDate(2023, 12, 31), QTime(20, 59, 59), Qt::UTC));
    EXPECT_FALSE(ConfiguratorTemplate::readDateTime(&garbage));
    EXPECT_FALSE(ConfiguratorTemplate::readDateTime(&number));
    EXPECT_FALSE(ConfiguratorTemplate::readDateTime(&null));
    // A null pointer stands for an absent key and a null value for a stored null; both give no
    // time instead of throwing.
    EXPECT_FALSE(ConfiguratorTemplate::readDateTime(nullptr));
}

// No conversion is made between kinds: text "2" is not a count, true is not a count, and 1 is not
// a flag.
TEST(ConfiguratorTemplateTest, ValuesOfTheWrongTypeFailTheDocument)
{
    const struct {
        const char *key;
        CloudValue value;
    } rows[] = {
        {"description", qint64(5)},
        {"aFull", "2"},
        {"bFull", true},
        {"hHalf", qint64(1)},
        {"createdBy", CloudMap{{"uid", "u1"}}},
    };
    for (const auto &row : rows) {
        // One key per map, so the exception can only come from that key; the absent ones would
        // take their defaults.
        const CloudMap data{{QString::fromLatin1(row.key), row.value}};
        EXPECT_THROW(ConfiguratorTemplate::fromFirestore(data, "x"), TypeError) << row.key;
    }
}

TEST(ConfiguratorTemplateTest, CreateMapHasTheLayoutServerTimesAndAuthorInOrder)
{
    ConfiguratorTemplate::Fields fields;
    fields.description = QStringLiteral("  Village tank  ");
    fields.aFull = 3;
    fields.aHalf = true;
    fields.bFull = 2;
    fields.hFull = 2;
    const CloudMap map = ConfiguratorTemplate(fields).toCreateFirestore(QStringLiteral("u7"));
    // List equality depends on order, so this fixes the sequence of the keys as well as their
    // presence.
    EXPECT_EQ(map.keys(), (QStringList{"description", "aFull", "aHalf", "bFull", "bHalf", "hFull", "hHalf", "createdAt", "updatedAt",
                                       "createdBy", "updatedBy", "schemaVersion"}));
    EXPECT_EQ(map.value("description").toText(), "Village tank");
    // The reader also accepts doubles, so a value check alone would not fix the stored number
    // type.
    EXPECT_EQ(map.value("aFull").type(), CloudValueType::Integer);
    EXPECT_EQ(map.value("aFull").toInteger(), 3);
    EXPECT_TRUE(map.value("aHalf").toBool());
    EXPECT_FALSE(map.value("bHalf").toBool());
    // Both times are written as sentinels for the server to fill in, not as a time taken from the
    // local clock.
    EXPECT_TRUE(map.value("createdAt").isSentinel());
    EXPECT_TRUE(map.value("updatedAt").isSentinel());
    EXPECT_EQ(map.value("createdBy").toText(), "u7");
    EXPECT_EQ(map.value("updatedBy").toText(), "u7");
    EXPECT_EQ(map.value("schemaVersion").toInteger(), 1);
}

TEST(ConfiguratorTemplateTest, CopyWithReplacesTheLayoutAndKeepsIdentityAndAuthors)
{
    ConfiguratorTemplate::Fields fields;
    fields.id = QStringLiteral("a1_0_b1_0_h1_0");
    fields.aFull = 1;
    fields.bFull = 1;
    fields.hFull = 1;
    fields.createdAt = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    fields.createdBy = QStringLiteral("u1");
    fields.updatedBy = QStringLiteral("u2");
    const ConfiguratorTemplate base(fields);
    // Designated initialisers must follow the declaration order of the members, which is why
    // description stands between the two layout values.
    const ConfiguratorTemplate copy = base.copyWith({.aFull = 4, .description = QStringLiteral("d"), .hHalf = true});
    EXPECT_EQ(copy.aFull(), 4);
    EXPECT_TRUE(copy.hHalf());
    EXPECT_EQ(copy.bFull(), 1);
    EXPECT_EQ(copy.description(), "d");
    // The id is carried over unchanged even though the layout now has 4 on A, so after a layout
    // change id() and geometryIdValue() can differ.
    EXPECT_EQ(copy.id(), base.id());
    EXPECT_EQ(copy.createdAt(), base.createdAt());
    EXPECT_EQ(copy.createdBy(), "u1");
    EXPECT_EQ(copy.updatedBy(), "u2");
}

// A and B each need at least a half module and allow 20 full ones plus a half. Height needs at
// least one full layer and may reach 4, so 3 and a half passes while 4 and a half does not. A half
// module does not make up for a negative count.
TEST(ConfiguratorTemplateLimitsTest, LayoutsWithinTheConfiguratorLimits)
{
    const struct {
        int aFull;
        bool aHalf;
        int bFull;
        bool bHalf;
        int hFull;
        bool hHalf;
        bool within;
    } rows[] = {
        {0, true, 1, false, 1, false, true},   // a half module alone on A
        {0, false, 1, false, 1, false, false}, // nothing on A
        {1, false, 0, false, 1, false, false}, // nothing on B
        {20, true, 20, true, 1, false, true},
        {21, false, 1, false, 1, false, false},
        {1, false, -1, true, 1, false, false},
        {1, false, 1, false, 0, false, false},
        {1, false, 1, false, 0, true, false},
        {1, false, 1, false, 4, false, true},
        {1, false, 1, false, 4, true, false}, // four layers and a half
        {1, false, 1, false, 3, true, true},
        {1, false, 1, false, 5, false, false},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(ConfiguratorTemplateLimits::isLayoutWithin(row.aFull, row.aHalf, row.bFull, row.bHalf, row.hFull, row.hHalf), row.within)
            << row.aFull << row.aHalf << " " << row.bFull << row.bHalf << " " << row.hFull << row.hHalf;
    }
}

TEST(ConfiguratorTemplateLimitsTest, DescriptionsCountAfterTrimming)
{
    EXPECT_TRUE(ConfiguratorTemplateLimits::isDescriptionWithin(QString()));
    // The raw text has 3 + 80 + 2 = 85 characters; only the 80 left after trimming count, and 81
    // is the first length refused.
    EXPECT_TRUE(ConfiguratorTemplateLimits::isDescriptionWithin(QStringLiteral("   ") + QString(80, QLatin1Char('x')) + QStringLiteral("  ")));
    EXPECT_FALSE(ConfiguratorTemplateLimits::isDescriptionWithin(QString(81, QLatin1Char('x'))));
}
