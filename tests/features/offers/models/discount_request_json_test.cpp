/*
 * Checks the map form of a discount request: what toJson writes, in which key order, and what
 * fromJson makes of stored maps that are complete, sparse or wrong. A good record built by
 * jsonTestRequest is the base; jsonTestStored runs it through the writer and lets a test change
 * the map before it is read. The reader is expected to be lenient about an unknown status and
 * about resolution dates, and strict about ids, value types and requestedAt. The last test covers
 * readDate by itself, with and without a zone in the text.
 */
#include "features/offers/models/discount_request_json.h"
#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <optional>

using namespace quorvalin;

namespace {

// The fixed 250 milliseconds make a writer or reader that drops them fail the comparisons.
// jsonTestTime(5, 9, 7) is 2024-03-05 09:07:00.250 local time, the text expected further down for
// requestedAt.
QDateTime jsonTestTime(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, 0, 250));
}

// The change runs on the fields before the record is built from them. Status and schema version
// are left at the defaults of Fields, which the tests below expect to be pending and 3.
DiscountRequest jsonTestRequest(const std::function<void(DiscountRequest::Fields &)> &change = {})
{
    DiscountRequest::Fields fields;
    fields.id = QStringLiteral("r1");
    fields.offerId = QStringLiteral("o1");
    fields.offerNumber = QStringLiteral("18E2F0A1B2C");
    fields.customerTitle = QStringLiteral("Akdeniz Su A.Ş.");
    fields.requestedByUserId = QStringLiteral("staff");
    fields.assignedManagerUserId = QStringLiteral("boss");
    fields.reason = QStringLiteral("Rakip teklif");
    fields.requestedAt = jsonTestTime(5, 9, 7);
    // Calling an empty std::function throws std::bad_function_call, so the default argument has to
    // be tested first.
    if (change)
        change(fields);
    return DiscountRequest(std::move(fields));
}

// Starts from the writer's own output, so a stored map differs from a readable one only by what
// the change does to it.
CloudMap jsonTestStored(const std::function<void(CloudMap &)> &change = {})
{
    CloudMap map = DiscountRequestJson::toJson(jsonTestRequest());
    if (change)
        change(map);
    return map;
}

struct KeyOrderCase {
    // GoogleTest finds this by argument-dependent lookup and prints the case name with a failing
    // parameter instead of the raw bytes of the struct.
    friend void PrintTo(const KeyOrderCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    std::function<void(DiscountRequest::Fields &)> change;
    // The complete expected key list in writing order, not just the keys the case adds.
    QStringList keys;
};

class DiscountRequestJsonKeyOrder : public ::testing::TestWithParam<KeyOrderCase> {};

TEST_P(DiscountRequestJsonKeyOrder, WritesTheKeysInOrderAndReadsTheSameRecordBack)
{
    const DiscountRequest request = jsonTestRequest(GetParam().change);
    const CloudMap map = DiscountRequestJson::toJson(request);
    // Both sides are ordered lists, so the right keys in the wrong order fail too.
    EXPECT_EQ(map.keys(), GetParam().keys);
    // An empty rejection reason is not stored, so it reads back as none.
    DiscountRequest::Fields expected = request.fields();
    // Touches only a reason that is present but empty, as in the second case. A reason with text,
    // or none at all, must come back unchanged.
    if (expected.rejectionReason && expected.rejectionReason->isEmpty())
        expected.rejectionReason.reset();
    EXPECT_EQ(DiscountRequestJson::fromJson(map), DiscountRequest(expected));
    // Through the stored text as well: integers stay integers.
    EXPECT_EQ(DiscountRequestJson::fromJson(CloudMap::fromJson(map.toJson())), DiscountRequest(expected));
}

// The nine keys that begin the map in each case. Optional keys follow them and schemaVersion
// closes the list, so a new optional key belongs between the two.
const QStringList kJsonBaseKeys{"id", "offerId", "offerNumber", "customerTitle", "requestedByUserId", "assignedManagerUserId",
                                "reason", "status", "requestedAt"};

// The cases are named by index because their descriptions contain blanks, which GoogleTest does
// not accept in test names. The description still appears through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Forms, DiscountRequestJsonKeyOrder,
    ::testing::Values(
        KeyOrderCase{"pending", {}, kJsonBaseKeys + QStringList{"schemaVersion"}},
        KeyOrderCase{"completed",
                     [](DiscountRequest::Fields &f) {
                         f.status = DiscountRequestStatus::completed;
                         f.completedAt = jsonTestTime(6, 10, 0);
                         f.completedByUserId = QStringLiteral("boss");
                     },
                     kJsonBaseKeys + QStringList{"completedAt", "completedByUserId", "schemaVersion"}},
        KeyOrderCase{"rejected with an empty reason leaves the reason out",
                     [](DiscountRequest::Fields &f) {
                         f.status = DiscountRequestStatus::rejected;
                         f.rejectedAt = jsonTestTime(6, 10, 0);
                         f.rejectedByUserId = QStringLiteral("boss");
                         // Assigning QString() makes the optional present with empty text, which
                         // is different from leaving it unset. The expected keys show that the
                         // writer treats both alike.
                         f.rejectionReason = QString();
                     },
                     kJsonBaseKeys + QStringList{"rejectedAt", "rejectedByUserId", "schemaVersion"}},
        KeyOrderCase{"rejected from an existing offer",
                     [](DiscountRequest::Fields &f) {
                         f.status = DiscountRequestStatus::rejected;
                         f.rejectedAt = jsonTestTime(6, 10, 0);
                         // No rejectedByUserId is set here, and its key is missing from the
                         // expected list: each resolution key depends on its own field, not on the
                         // status.
                         f.rejectionReason = QStringLiteral("Marj yok");
                         // The flag gets a key only when true. The other cases leave it at its
                         // default and expect no key for it.
                         f.requestedFromExistingOfferDetail = true;
                     },
                     kJsonBaseKeys + QStringList{"rejectedAt", "rejectionReason", "requestedFromExistingOfferDetail", "schemaVersion"}}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(DiscountRequestJson, WritesDatesAsLocalTextAndTheSchemaAsAnInteger)
{
    const CloudMap map = DiscountRequestJson::toJson(jsonTestRequest());
    // Local wall time with three decimals and no zone suffix, so the text means the same instant
    // only to a reader in the same zone.
    EXPECT_EQ(map.value("requestedAt").toText(), QStringLiteral("2024-03-05T09:07:00.250"));
    EXPECT_EQ(map.value("status").toText(), QStringLiteral("pending"));
    // The type is checked apart from the value because the reader refuses a schemaVersion stored
    // as text.
    EXPECT_TRUE(map.value("schemaVersion").isInteger());
    EXPECT_EQ(map.value("schemaVersion").toInteger(), 3);
}

TEST(DiscountRequestJson, UnknownOrMissingStatusReadsAsPending)
{
    // An empty optional means the key is removed. The match is exact and case-sensitive:
    // "completed" is recognised, while "Completed" and the unknown "approved" both fall back to
    // pending.
    const std::vector<std::pair<std::optional<QString>, DiscountRequestStatus>> cases{
        {QStringLiteral("approved"), DiscountRequestStatus::pending}, {std::nullopt, DiscountRequestStatus::pending},
        {QStringLiteral("Completed"), DiscountRequestStatus::pending}, {QStringLiteral("completed"), DiscountRequestStatus::completed},
        {QStringLiteral("cancelled"), DiscountRequestStatus::cancelled}, {QStringLiteral("rejected"), DiscountRequestStatus::rejected}};
    for (const auto &[stored, expected] : cases) {
        const CloudMap map = jsonTestStored([&](CloudMap &m) {
            if (stored)
                m.insert("status", *stored);
            else
                m.remove("status");
        });
        EXPECT_EQ(DiscountRequestJson::fromJson(map).status(), expected) << stored.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(DiscountRequestJson, DefaultsOfAbsentOptionalKeys)
{
    // Only two keys need removing. The base request never set the flag or a completion date, so
    // their keys are not in the map to begin with.
    const CloudMap map = jsonTestStored([](CloudMap &m) {
        m.remove("reason");
        m.remove("schemaVersion");
    });
    const DiscountRequest read = DiscountRequestJson::fromJson(map);
    EXPECT_EQ(read.reason(), QString());
    EXPECT_EQ(read.schemaVersion(), 3);
    EXPECT_FALSE(read.requestedFromExistingOfferDetail());
    EXPECT_FALSE(read.completedAt());
}

TEST(DiscountRequestJson, UnreadableResolutionDatesReadAsAbsent)
{
    // Four ways to be unreadable: a word, an empty text, a number and a date in month 13. None may
    // throw, unlike the same kinds of value under requestedAt, which make the whole record
    // unreadable.
    for (const CloudValue &stored : {CloudValue(QStringLiteral("yesterday")), CloudValue(QStringLiteral("")), CloudValue(qint64(12)),
                                     CloudValue(QStringLiteral("2024-13-01T00:00:00"))}) {
        const CloudMap map = jsonTestStored([&](CloudMap &m) {
            m.insert("completedAt", stored);
            m.insert("rejectedAt", stored);
        });
        const DiscountRequest read = DiscountRequestJson::fromJson(map);
        EXPECT_FALSE(read.completedAt());
        EXPECT_FALSE(read.rejectedAt());
    }
}

struct BadStoredCase {
    friend void PrintTo(const BadStoredCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    std::function<void(CloudMap &)> change;
    // True expects FormatError, for a text that is no date; false expects TypeError, for a missing
    // key or a value of the wrong type.
    bool formatError;
};

class DiscountRequestJsonRefuses : public ::testing::TestWithParam<BadStoredCase> {};

TEST_P(DiscountRequestJsonRefuses, OneWrongValueMakesTheRecordUnreadable)
{
    const CloudMap map = jsonTestStored(GetParam().change);
    if (GetParam().formatError)
        EXPECT_THROW(DiscountRequestJson::fromJson(map), FormatError);
    else
        EXPECT_THROW(DiscountRequestJson::fromJson(map), TypeError);
}

// A missing requestedAt counts as a type error, while "5 March" and 30 February are texts of the
// right type and so give FormatError. A status stored as a number is refused although an unknown
// status text is read as pending. The optional flag and schemaVersion may be absent, but must have
// the right type when present.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscountRequestJsonRefuses,
    ::testing::Values(BadStoredCase{"no id", [](CloudMap &m) { m.remove("id"); }, false},
                      BadStoredCase{"offer id as a number", [](CloudMap &m) { m.insert("offerId", qint64(7)); }, false},
                      BadStoredCase{"no manager", [](CloudMap &m) { m.remove("assignedManagerUserId"); }, false},
                      BadStoredCase{"reason as a list", [](CloudMap &m) { m.insert("reason", CloudArray{}); }, false},
                      BadStoredCase{"status as a number", [](CloudMap &m) { m.insert("status", qint64(1)); }, false},
                      BadStoredCase{"flag as text", [](CloudMap &m) { m.insert("requestedFromExistingOfferDetail", "true"); }, false},
                      BadStoredCase{"schema as text", [](CloudMap &m) { m.insert("schemaVersion", "3"); }, false},
                      BadStoredCase{"no requestedAt", [](CloudMap &m) { m.remove("requestedAt"); }, false},
                      BadStoredCase{"requestedAt not a date", [](CloudMap &m) { m.insert("requestedAt", "5 March"); }, true},
                      BadStoredCase{"requestedAt on 30 February", [](CloudMap &m) { m.insert("requestedAt", "2024-02-30T10:00:00"); }, true}),
    [](const auto &info) { return std::to_string(info.index); });

TEST(DiscountRequestJson, ReadsIsoDatesWithAndWithoutZone)
{
    // Expected values for texts with a zone are converted from this UTC time, so the test holds
    // whatever zone the machine is in.
    const QDateTime utcNine(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC);
    struct Case {
        QString text;
        // Empty when the text must not be read as a date.
        std::optional<QDateTime> expected;
    };
    // Without a zone the text is local wall time, and a bare date means midnight. Digits beyond
    // milliseconds are cut, .123456 giving 123 ms. With a zone the instant counts: 12:07 at +03:00
    // is 09:07 UTC, the same as the Z and +0000 forms. Hour 25, the dotted date and the empty text
    // give nothing.
    const std::vector<Case> cases{
        {"2024-03-05T09:07:00.000", QDateTime(QDate(2024, 3, 5), QTime(9, 7))},
        {"2024-03-05 09:07", QDateTime(QDate(2024, 3, 5), QTime(9, 7))},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-03-05T09:07:00.123456", QDateTime(QDate(2024, 3, 5), QTime(9, 7, 0, 123))},
        {"2024-03-05T09:07:00Z", utcNine.toLocalTime()},
        {"2024-03-05T12:07:00+03:00", utcNine.toLocalTime()},
        {"2024-03-05T09:07:00+0000", utcNine.toLocalTime()},
        {"2024-03-05T25:07:00", std::nullopt},
        {"05.03.2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiscountRequestJson::readDate(c.text), c.expected) << c.text.toStdString();
}

} // namespace
