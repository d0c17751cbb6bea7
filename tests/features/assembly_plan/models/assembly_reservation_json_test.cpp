/*
 * Checks the two stored forms of an assembly reservation: a JSON map with dates as UTC text, and a
 * cloud document with the same keys but dates as timestamps. Most tests build a sample
 * reservation, change some fields or stored values, and compare the encoded map or the reservation
 * read back from it. Writing trims texts and leaves out what is empty, while reading keeps texts
 * as stored and fills some gaps with defaults. A required field that is missing or of the wrong
 * kind raises an error, and the cloud reader also skips retired types.
 */
#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/assembly_plan/repositories/assembly_reservation_cloud_form.h"
#include "platform/cloud/cloud_timestamp.h"
#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"
#include "support/assembly_reservation_store_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

using ReservationEdit = std::function<void(AssemblyReservation::Fields &)>;

// A stored map of the sample with one change.
CloudMap storedReservationWith(const std::function<void(CloudMap &)> &change)
{
    // Starts from a map that reads without error, so whatever the test sees afterwards is due to
    // the one change.
    CloudMap map = storeSampleReservation("r1").toJson();
    change(map);
    return map;
}

// Type stands for a value that is missing or of the wrong kind, Format for a text that cannot be
// read as a date.
enum class ReservationReadFailure { Type, Format };

} // namespace

// Compares whole key lists, so a key in the wrong place fails just as a missing or extra one does.
// A key left out is how the stored form says that an optional field is not set.
TEST(AssemblyReservationJsonTest, KeysFollowTheirOrderAndOptionalOnesAreLeftOut)
{
    // An edit given as {} is an empty std::function. storeSampleReservation has to skip it, since
    // calling it would throw std::bad_function_call.
    const struct {
        const char *name;
        ReservationEdit edit;
        QStringList keys;
    } cases[] = {
        {"a bare one-day placeholder", {}, {"id", "reservationDate", "type", "createdByUserId", "createdAt", "updatedAt"}},
        {"with a sort time",
         [](AssemblyReservation::Fields &f) { f.sortAt = LocalDateTime(2025, 3, 3, 7, 0, 0, 0, 0, true); },
         {"id", "reservationDate", "type", "sortAt", "createdByUserId", "createdAt", "updatedAt"}},
        {"blank texts and an undelivered flag",
         [](AssemblyReservation::Fields &f) {
             // Spaces, a null string, and a tab with a newline all come to nothing once trimmed,
             // so none of the three keys is written. The order id in the next case is not treated
             // this way.
             f.customerName = QStringLiteral("   ");
             f.note = QString();
             f.tankInfoText = QStringLiteral("\t\n");
         },
         {"id", "reservationDate", "type", "createdByUserId", "createdAt", "updatedAt"}},
        {"an empty order id is still an order id",
         [](AssemblyReservation::Fields &f) { f.orderId = QString(); },
         {"id", "reservationDate", "type", "orderId", "createdByUserId", "createdAt", "updatedAt"}},
        {"everything",
         [](AssemblyReservation::Fields &f) {
             // Fills each optional field at once; this is the row that fixes where the optional
             // keys stand relative to each other.
             f.reservationDateKeys = QStringList{"2025-03-03", "2025-03-04"};
             f.type = AssemblyReservationType::DayBlock;
             f.orderId = QStringLiteral("o1");
             f.customerName = QStringLiteral("Işık");
             f.note = QStringLiteral("n");
             f.tankInfoText = QStringLiteral("t");
             f.sortAt = LocalDateTime(2025, 3, 3, 7, 0, 0, 0, 0, true);
             f.isDelivered = true;
         },
         {"id", "reservationDate", "reservationDateKeys", "type", "orderId", "customerName", "note", "tankInfoText", "sortAt", "isDelivered",
          "createdByUserId", "createdAt", "updatedAt"}},
    };
    for (const auto &reservationCase : cases) {
        SCOPED_TRACE(reservationCase.name);
        const CloudMap map = storeSampleReservation("r1", "2025-03-03", reservationCase.edit).toJson();
        EXPECT_EQ(map.keys(), reservationCase.keys);
        // The cloud document has the same keys in the same order.
        EXPECT_EQ(AssemblyReservationCloudForm::encode(storeSampleReservation("r1", "2025-03-03", reservationCase.edit)).keys(),
                  reservationCase.keys);
    }
}

// Trimming takes blanks from the ends only: "  Işık Su  " is stored with its inner space, and
// "closed" loses its newline.
TEST(AssemblyReservationJsonTest, ValuesAreWrittenAsStoredTextsTrimmedAndInUtc)
{
    const AssemblyReservation reservation = storeSampleReservation("r1", "2025-03-03", [](AssemblyReservation::Fields &f) {
        f.reservationDateKeys = QStringList{"2025-03-03", "2025-03-05"};
        f.type = AssemblyReservationType::DayBlock;
        f.customerName = QStringLiteral("  Işık Su  ");
        f.note = QStringLiteral("closed\n");
        f.isDelivered = true;
        // Local fields are written as their instant in UTC.
        f.sortAt = LocalDateTime::fromMicrosecondsSinceEpoch(LocalDateTime(2025, 3, 3, 6, 0, 0, 0, 1, true).microsecondsSinceEpoch());
    });
    const CloudMap map = reservation.toJson();
    EXPECT_EQ(map.value("reservationDateKeys"), CloudValue(CloudArray{CloudValue("2025-03-03"), CloudValue("2025-03-05")}));
    EXPECT_EQ(map.value("type"), CloudValue("dayBlock"));
    EXPECT_EQ(map.value("customerName"), CloudValue("Işık Su"));
    EXPECT_EQ(map.value("note"), CloudValue("closed"));
    EXPECT_EQ(map.value("isDelivered"), CloudValue(true));
    EXPECT_EQ(map.value("sortAt"), CloudValue("2025-03-03T06:00:00.000001Z"));
    // The sample's creation time has digits in both the millisecond and the microsecond part, so a
    // writer that stopped at milliseconds would lose the 007.
    EXPECT_EQ(map.value("createdAt"), CloudValue("2025-02-20T08:30:00.125007Z"));
    EXPECT_EQ(storeSampleReservation("r2").toJson().value("type"), CloudValue("placeholder"));
}

// Writing and then reading must lose nothing, in the JSON form as well as in the cloud form.
TEST(AssemblyReservationJsonTest, AStoredMapReadsBackToTheSameReservation)
{
    const AssemblyReservation reservation = storeSampleReservation("r1", "2025-03-03", [](AssemblyReservation::Fields &f) {
        f.reservationDateKeys = QStringList{"2025-03-03", "2025-03-04"};
        // Empty but set: it must come back as an empty text and not as a missing order id.
        f.orderId = QString();
        f.customerName = QStringLiteral("Işık");
        f.tankInfoText = QStringLiteral("10 m³");
        // 999 microseconds is less than one millisecond, so rounding or cutting at milliseconds
        // would make the two reservations unequal.
        f.sortAt = LocalDateTime(2025, 3, 3, 7, 0, 0, 0, 999, true);
        f.isDelivered = true;
    });
    EXPECT_EQ(AssemblyReservation::fromJson(reservation.toJson()), reservation);
    // The id is passed beside the document, because the cloud reader takes it from there and not
    // from the map.
    const std::optional<AssemblyReservation> mapped = AssemblyReservationCloudForm::tryMapDocument("r1", AssemblyReservationCloudForm::encode(reservation));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(*mapped, reservation);
}

// Shows where reading is lenient: unknown type names, nulls in optional fields, and odd contents
// of the key list.
TEST(AssemblyReservationJsonTest, ReadingTakesWhatIsStoredAndFillsWhatIsMissing)
{
    const AssemblyReservation read = AssemblyReservation::fromJson(storedReservationWith([](CloudMap &m) {
        // A number inside the list is turned into text, 20250304 to "20250304", without being made
        // into a date key. The same kind of number as the anchor date is refused in the next test.
        m.insert("reservationDateKeys", CloudArray{CloudValue("2025-03-03"), CloudValue(20250304)});
        m.insert("type", "crewish");
        // Reading does not trim, so the blanks stay in memory; they are dropped only when the
        // reservation is written again.
        m.insert("customerName", "  kept as stored ");
        // A stored null counts the same as an absent key: no sort time, and not delivered.
        m.insert("sortAt", nullptr);
        m.insert("isDelivered", nullptr);
    }));
    EXPECT_EQ(read.reservationDateKeys(), (QStringList{"2025-03-03", "20250304"}));
    EXPECT_EQ(read.type(), AssemblyReservationType::Placeholder);
    EXPECT_EQ(read.customerName(), QStringLiteral("  kept as stored "));
    EXPECT_EQ(read.sortAt(), std::nullopt);
    EXPECT_FALSE(read.isDelivered());
    EXPECT_EQ(read.orderId(), std::nullopt);

    // A missing type reads as a placeholder, and a lone text where the list belongs gives an empty
    // list and no error.
    const AssemblyReservation noType = AssemblyReservation::fromJson(storedReservationWith([](CloudMap &m) {
        m.remove("type");
        m.insert("reservationDateKeys", "2025-03-03");
    }));
    EXPECT_EQ(noType.type(), AssemblyReservationType::Placeholder);
    EXPECT_TRUE(noType.reservationDateKeys().isEmpty());
    EXPECT_EQ(AssemblyReservation::fromJson(storedReservationWith([](CloudMap &m) { m.insert("type", "dayBlock"); })).type(),
              AssemblyReservationType::DayBlock);
}

// The strict side of reading: the id, the anchor date, the creator and the creation time have no
// default, and an optional field that is present still has to be of the right kind.
TEST(AssemblyReservationJsonTest, AMissingOrMistypedFieldFailsTheRead)
{
    // The kind is checked before the content: a missing creation time is a type error, while
    // "yesterday" or an empty text has the right kind and fails only when it is parsed as a date.
    const struct {
        const char *name;
        std::function<void(CloudMap &)> change;
        ReservationReadFailure failure;
    } cases[] = {
        {"no id", [](CloudMap &m) { m.remove("id"); }, ReservationReadFailure::Type},
        {"a numeric anchor", [](CloudMap &m) { m.insert("reservationDate", 20250303); }, ReservationReadFailure::Type},
        {"no creator", [](CloudMap &m) { m.remove("createdByUserId"); }, ReservationReadFailure::Type},
        {"a numeric type", [](CloudMap &m) { m.insert("type", 1); }, ReservationReadFailure::Type},
        {"a numeric order id", [](CloudMap &m) { m.insert("orderId", 7); }, ReservationReadFailure::Type},
        {"a text delivered flag", [](CloudMap &m) { m.insert("isDelivered", "true"); }, ReservationReadFailure::Type},
        {"no creation time", [](CloudMap &m) { m.remove("createdAt"); }, ReservationReadFailure::Type},
        {"a creation time of no date", [](CloudMap &m) { m.insert("createdAt", "yesterday"); }, ReservationReadFailure::Format},
        {"a change time of no date", [](CloudMap &m) { m.insert("updatedAt", ""); }, ReservationReadFailure::Format},
        {"a sort time of no date", [](CloudMap &m) { m.insert("sortAt", "soon"); }, ReservationReadFailure::Format},
    };
    for (const auto &failureCase : cases) {
        SCOPED_TRACE(failureCase.name);
        const CloudMap map = storedReservationWith(failureCase.change);
        // EXPECT_THROW takes the exception type as a macro argument, so the choice between the two
        // needs a branch and cannot be stored in the table.
        if (failureCase.failure == ReservationReadFailure::Type)
            EXPECT_THROW(AssemblyReservation::fromJson(map), TypeError);
        else
            EXPECT_THROW(AssemblyReservation::fromJson(map), FormatError);
    }
}

// Only the points in time become timestamps; the day of the reservation stays a plain text key.
TEST(AssemblyReservationCloudFormTest, DatesAreTimestampsToTheMicrosecond)
{
    const AssemblyReservation reservation = storeSampleReservation("r1", "2025-03-03", [](AssemblyReservation::Fields &f) {
        f.sortAt = LocalDateTime(2025, 3, 3, 7, 0, 0, 0, 3, true);
    });
    const CloudMap document = AssemblyReservationCloudForm::encode(reservation);
    EXPECT_EQ(document.value("createdAt"), CloudValue(CloudTimestamp(reservation.createdAt().microsecondsSinceEpoch())));
    EXPECT_EQ(document.value("updatedAt"), CloudValue(CloudTimestamp(reservation.updatedAt().microsecondsSinceEpoch())));
    // The sort time is a whole second plus 3 microseconds, so the remainder after dividing by 1000
    // is 3. A timestamp cut to milliseconds would give 0.
    EXPECT_EQ(document.value("sortAt").toTimestamp().microsecondsSinceEpoch() % 1000, 3);
    EXPECT_EQ(document.value("reservationDate"), CloudValue("2025-03-03"));
}

// Each date field is read on its own, as text or as a timestamp, so one document may mix the two
// forms.
TEST(AssemblyReservationCloudFormTest, ADocumentReadsWithEitherDateFormUnderItsOwnId)
{
    const AssemblyReservation reservation = storeSampleReservation("r1");
    CloudMap asText = reservation.toJson();
    // A stored id that differs from the document's own must lose; the loop expects doc1 for all
    // three documents.
    asText.insert("id", "someone-else");
    CloudMap mixed = AssemblyReservationCloudForm::encode(reservation);
    // Only the creation time is turned into text, while updatedAt stays a timestamp.
    mixed.insert("createdAt", reservation.toJson().value("createdAt"));
    mixed.insert("sortAt", nullptr);
    for (const CloudMap &document : {asText, mixed, AssemblyReservationCloudForm::encode(reservation)}) {
        const std::optional<AssemblyReservation> read = AssemblyReservationCloudForm::tryMapDocument("doc1", document);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->id(), QStringLiteral("doc1"));
        // Compared as instants, so the check does not hang on whether the time read is held as UTC
        // or as local time.
        EXPECT_EQ(read->createdAt().microsecondsSinceEpoch(), reservation.createdAt().microsecondsSinceEpoch());
        EXPECT_EQ(read->updatedAt().microsecondsSinceEpoch(), reservation.updatedAt().microsecondsSinceEpoch());
        EXPECT_EQ(read->sortAt(), std::nullopt);
    }
}

// A retired type gives an empty result, which lets a caller pass over the document, whereas an
// unknown type is still shown as a placeholder.
TEST(AssemblyReservationCloudFormTest, RetiredTypesAreSkippedAndOtherTypesArePlaceholders)
{
    for (const char *retired : {"capacity", "crew"}) {
        // Encoded afresh for each name, because the lines below damage the document.
        CloudMap document = AssemblyReservationCloudForm::encode(storeSampleReservation("r1"));
        document.insert("type", retired);
        // Even when the rest would not read.
        document.remove("createdAt");
        // No exception, although createdAt is gone: the type has to be looked at before the dates
        // are read. Reading the dates first would turn a skipped document into a failed one.
        EXPECT_EQ(AssemblyReservationCloudForm::tryMapDocument("r1", document), std::nullopt) << retired;
    }
    CloudMap other = AssemblyReservationCloudForm::encode(storeSampleReservation("r1"));
    // The names are matched by exact case, so "Crew" is not the retired "crew" but just an unknown
    // type.
    other.insert("type", "Crew");
    EXPECT_EQ(AssemblyReservationCloudForm::tryMapDocument("r1", other)->type(), AssemblyReservationType::Placeholder);
    // Leniency ends at texts; a number as type is an error here as it is in the JSON form.
    other.insert("type", 4);
    EXPECT_THROW(AssemblyReservationCloudForm::tryMapDocument("r1", other), TypeError);
}

// The message carries the refused value, and a key that is absent is reported as null.
TEST(AssemblyReservationCloudFormTest, ADateOfAnotherKindNamesTheValue)
{
    // A plain number is not taken for a time, even where one is expected. The last row shows that
    // the optional sort time is refused too when it holds another kind, although a null there is
    // accepted.
    const struct {
        const char *key;
        CloudValue value; // null: the key is removed
        QString message;
    } cases[] = {
        {"createdAt", CloudValue(1700000000), "Unsupported assembly reservation date: 1700000000"},
        {"updatedAt", CloudValue(), "Unsupported assembly reservation date: null"},
        {"createdAt", CloudValue(), "Unsupported assembly reservation date: null"},
        {"sortAt", CloudValue(true), "Unsupported assembly reservation date: true"},
    };
    for (const auto &dateCase : cases) {
        SCOPED_TRACE(dateCase.key);
        CloudMap document = AssemblyReservationCloudForm::encode(storeSampleReservation("r1"));
        if (dateCase.value.isNull())
            document.remove(dateCase.key);
        else
            document.insert(dateCase.key, dateCase.value);
        try {
            AssemblyReservationCloudForm::tryMapDocument("r1", document);
            // Without this line a document that reads without an exception would let the case pass
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const FormatError &error) {
            // Only FormatError is caught; an exception of another type leaves the test body and
            // fails the test.
            EXPECT_EQ(error.message(), dateCase.message);
        }
    }
}
