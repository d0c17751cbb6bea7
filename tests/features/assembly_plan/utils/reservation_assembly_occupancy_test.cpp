/*
 * Checks how a reservation's occupied days are worked out from its anchor date and its key list,
 * and how a new set of days is written back. The first three tests build reservations through one
 * small helper and ask for the normalised keys, the day count label and the overlap with a range.
 * The last test goes the other way: applyDateKeys() turns picked keys into a new reservation, and
 * its result is fed into further calls. The keys are ISO date strings, whose text order is also
 * their date order.
 */
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"

#include "core/stores/app_settings_test_support.h"
#include "support/assembly_plan_rule_samples.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The language test writes the locale to the shared AppSettings instance, so what it sets reaches
// beyond its own test body.
class ReservationAssemblyOccupancyTest : public test::ProcessWideSettingsTest {};

// Anchor and keys are handed over exactly as given, so blanks, duplicates and wrong order reach
// the code under test. The fixed id plays no part in the expectations.
AssemblyReservation occupiedReservation(const char *anchor, QStringList keys)
{
    return test::planRulePlaceholder(QStringLiteral("r-1"), QString::fromLatin1(anchor), std::move(keys));
}

TEST_F(ReservationAssemblyOccupancyTest, TheOccupancyTrimsDropsBlanksAndAddsTheAnchor)
{
    struct Case {
        const char *name;
        AssemblyReservation reservation;
        QStringList keys;
    };
    // The expected lists are trimmed, sorted and free of duplicates. In the case of the anchor
    // among the keys, "2025-03-05", " 2025-03-04", "2025-03-05" becomes 04, 05: the padded key
    // matches the anchor once trimmed, so the anchor is not added twice. A blank anchor wins over
    // a filled key list and gives no days at all.
    const Case cases[] = {
        {"blanks around the anchor and the keys", occupiedReservation("  2025-03-03 ", {"", "2025-03-04 "}), {"2025-03-03", "2025-03-04"}},
        {"a blank anchor occupies nothing", occupiedReservation("   ", {"2025-03-04"}), {}},
        {"one day is the anchor alone", occupiedReservation("2025-03-03", {}), {"2025-03-03"}},
        {"only blank keys leave the anchor", occupiedReservation("2025-03-03", {" ", ""}), {"2025-03-03"}},
        {"the anchor among the keys", occupiedReservation("2025-03-04", {"2025-03-05", " 2025-03-04", "2025-03-05"}),
         {"2025-03-04", "2025-03-05"}},
        {"an anchor missing from the keys is added", occupiedReservation("2025-03-07", {"2025-03-05", "2025-03-06"}),
         {"2025-03-05", "2025-03-06", "2025-03-07"}},
        // Nothing is parsed here: a key that is no date passes through.
        {"an unreadable key passes", occupiedReservation("2025-03-03", {"someday", "2025-03-03"}), {"2025-03-03", "someday"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReservationAssemblyOccupancy::dateKeys(c.reservation), c.keys);
        // The expectation follows from the expected list, so both an empty occupancy and a single
        // day must count as not multi-day.
        EXPECT_EQ(ReservationAssemblyOccupancy::isMultiDay(c.reservation), c.keys.size() > 1);
    }
}

TEST_F(ReservationAssemblyOccupancyTest, DayCountsInEveryLanguage)
{
    const AssemblyReservation oneDay = occupiedReservation("2025-03-03", {});
    // The anchor is repeated in the key list, so the count must be 3 and not 4.
    const AssemblyReservation threeDays = occupiedReservation("2025-03-03", {"2025-03-03", "2025-03-04", "2025-03-05"});
    struct Case {
        QLocale::Language language;
        const char *label;
    };
    const Case cases[] = {{QLocale::English, "3 days"}, {QLocale::Turkish, "3 gün"}, {QLocale::German, "3 Tage"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The locale has to be stored before the label is read. The same two reservations are
        // reused in each pass, so the language must be looked up when the label is made.
        test::run(AppSettings::instance().setLocale(QLocale(c.language)));
        // A single day gives no label in place of "1 day", in each of the languages.
        EXPECT_EQ(ReservationAssemblyOccupancy::dayCountLabel(oneDay), std::nullopt);
        EXPECT_EQ(ReservationAssemblyOccupancy::dayCountLabel(threeDays), QString::fromUtf8(c.label));
    }
}

TEST_F(ReservationAssemblyOccupancyTest, RangesIncludeBothEnds)
{
    struct Case {
        const char *name;
        AssemblyReservation reservation;
        bool intersects;
    };
    // The range is the whole of March 2025 with both end days included. One key inside is enough:
    // 2025-02-27 to 2025-03-01 touches only the first day and still intersects, while a run ending
    // on 2025-02-28 does not.
    const Case cases[] = {
        {"the only key is the end key", occupiedReservation("2025-03-31", {}), true},
        {"the only key is the start key", occupiedReservation("2025-03-01", {}), true},
        {"every key before the start", occupiedReservation("2025-02-26", {"2025-02-26", "2025-02-27", "2025-02-28"}), false},
        {"reaching into the range", occupiedReservation("2025-02-27", {"2025-02-27", "2025-02-28", "2025-03-01"}), true},
        {"after the end", occupiedReservation("2025-04-01", {}), false},
        {"blanks do not matter", occupiedReservation(" 2025-03-10 ", {}), true},
        {"no days", occupiedReservation("", {}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReservationAssemblyOccupancy::intersectsRange(c.reservation, QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")),
                  c.intersects);
    }
}

TEST_F(ReservationAssemblyOccupancyTest, ApplyingKeysSetsTheAnchorTheListAndTheTimes)
{
    const LocalDateTime ownSort = test::planClock(8);
    const AssemblyReservation reservation = test::planRulePlaceholder(QStringLiteral("r-1"), QStringLiteral("2025-03-03"), {}, ownSort);

    // The keys arrive unsorted, with a blank, a trailing space and a duplicate. They reduce to 05
    // and 06, and the earliest becomes the anchor. The old anchor 2025-03-03 is dropped, not
    // merged in.
    const AssemblyReservation spread = ReservationAssemblyOccupancy::applyDateKeys(
        reservation, {"2025-03-06 ", "", "2025-03-05", "2025-03-06"}, test::planClock(9), test::planClock(10));
    EXPECT_EQ(spread.reservationDate(), QStringLiteral("2025-03-05"));
    EXPECT_EQ(spread.reservationDateKeys(), QStringList({"2025-03-05", "2025-03-06"}));
    EXPECT_EQ(spread.sortAt(), test::planClock(9));
    EXPECT_EQ(spread.updatedAt(), test::planClock(10));
    EXPECT_EQ(spread.id(), reservation.id());
    EXPECT_EQ(spread.createdAt(), reservation.createdAt());

    // One day is stored by its anchor alone; the sort time stays and now is the update time.
    const LocalDateTime before = LocalDateTime::now();
    // Starting from the spread reservation shows that an earlier key list is cleared when only one
    // day remains, and that the sort time kept is the 9 o'clock value of the previous call.
    const AssemblyReservation single = ReservationAssemblyOccupancy::applyDateKeys(spread, {" 2025-03-09"});
    EXPECT_EQ(single.reservationDate(), QStringLiteral("2025-03-09"));
    EXPECT_TRUE(single.reservationDateKeys().isEmpty());
    EXPECT_EQ(single.sortAt(), test::planClock(9));
    // Equality with a later now() and with the instant taken before the call can hold only while
    // the clock stands still, so this test depends on time not running.
    EXPECT_EQ(single.updatedAt(), LocalDateTime::now());
    EXPECT_EQ(single.updatedAt(), before);

    // No key left: unchanged.
    EXPECT_EQ(ReservationAssemblyOccupancy::applyDateKeys(spread, {" ", ""}, test::planClock(11), test::planClock(12)), spread);
    // Without keys the call does not even move the update time, although it would otherwise
    // default to now.
    EXPECT_EQ(ReservationAssemblyOccupancy::applyDateKeys(spread, {}), spread);
}

} // namespace
