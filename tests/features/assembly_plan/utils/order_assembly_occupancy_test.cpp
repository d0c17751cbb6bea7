/*
 * Checks which calendar days an order occupies in the assembly plan and how that set is read,
 * shown, changed and stored. An order holds a planned date and a list of day keys; dateKeys joins
 * the two, and the anchor, the multi-day test and the label agree with that result. Key lists from
 * a picker or a move are sorted and freed of duplicates before applyDateKeys writes them back.
 * Days belong to the business calendar, so tests that touch stored dates run in several device
 * zones.
 */
#include "features/assembly_plan/utils/order_assembly_occupancy.h"

#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "platform/errors/format_error.h"
#include "support/offer_record_samples.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The stored start of a business day falls on different local dates here: 21:00 UTC is 06:00 the
// next morning in Tokyo but still the afternoon before in New York. Reading the local date would
// fail in at least one of them.
const char *const kOccupancyZones[] = {"Asia/Tokyo", "Europe/Istanbul", "America/New_York"};

// The keys are passed on as given, unsorted or repeated, so that putting them in order is left to
// the code under test.
Order occupancyOrder(std::optional<LocalDateTime> planned, QStringList keys)
{
    Order::Fields f = test::newOrderFields();
    f.status = OrderStatus::approved;
    f.plannedAssemblyDate = planned;
    f.plannedAssemblyDateKeys = std::move(keys);
    return Order(std::move(f));
}

LocalDateTime occupancyStored(const char *key)
{
    return AssemblyPlanDateCodec::storageUtcFromDateKey(QString::fromLatin1(key));
}

TEST(OrderAssemblyOccupancyTest, TheOccupancyJoinsTheStoredKeysAndThePlannedDay)
{
    for (const char *zoneName : kOccupancyZones) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        struct Case {
            const char *name;
            Order order;
            QStringList keys;
        };
        // Noon of 2025-03-05 in the business calendar, as a local value of this device.
        const LocalDateTime fifthLocal = LocalDateTime(2025, 3, 5, 9, 0, 0, 0, 0, true).toLocal();
        // The planned day is added to the stored keys, and the result is sorted without
        // duplicates. Without a planned date the stored keys are ignored and the order occupies
        // nothing. Keys are compared as plain text, so " 2025-03-05" comes before "2025-03-04",
        // because a space sorts before digits.
        const Case cases[] = {
            {"anchor after the stored keys", occupancyOrder(fifthLocal, {"2025-03-04", "2025-03-03"}),
             {"2025-03-03", "2025-03-04", "2025-03-05"}},
            {"anchor among the stored keys", occupancyOrder(occupancyStored("2025-03-04"), {"2025-03-05", "2025-03-04", "2025-03-05"}),
             {"2025-03-04", "2025-03-05"}},
            {"one day", occupancyOrder(occupancyStored("2025-03-04"), {}), {"2025-03-04"}},
            {"no planned date", occupancyOrder(std::nullopt, {"2025-03-04", "2025-03-05"}), {}},
            {"stored keys are not trimmed", occupancyOrder(occupancyStored("2025-03-04"), {" 2025-03-05"}),
             {" 2025-03-05", "2025-03-04"}},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(c.order), c.keys);
            // The anchor is the earliest occupied day, which need not be the planned one: in the
            // first case the planned day is 5 March and the anchor is 3 March.
            EXPECT_EQ(OrderAssemblyOccupancy::anchorDateKey(c.order),
                      c.keys.isEmpty() ? std::nullopt : std::optional<QString>(c.keys.first()));
            EXPECT_EQ(OrderAssemblyOccupancy::isMultiDay(c.order), c.keys.size() > 1);
        }
    }
}

TEST(OrderAssemblyOccupancyTest, RangeLabelsShowOneDayARangeOrEveryDay)
{
    for (const char *zoneName : kOccupancyZones) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        struct Case {
            Order order;
            const char *language;
            const char *label;
        };
        // Days without a gap are shown as first and last with a dash, days with a gap are listed
        // one by one. 28 February and 1 March 2025 count as adjacent, since 2025 is not a leap
        // year.
        const Case cases[] = {
            {occupancyOrder(std::nullopt, {}), "tr", ""},
            {occupancyOrder(occupancyStored("2025-03-08"), {}), "en", "03/08/2025"},
            {occupancyOrder(occupancyStored("2025-03-03"), {"2025-03-03", "2025-03-04", "2025-03-05"}), "tr",
             "03.03.2025 – 05.03.2025"},
            {occupancyOrder(occupancyStored("2025-03-03"), {"2025-03-03", "2025-03-04", "2025-03-05"}), "en",
             "03/03/2025 – 03/05/2025"},
            {occupancyOrder(occupancyStored("2025-03-03"), {"2025-03-03", "2025-03-05"}), "tr", "03.03.2025, 05.03.2025"},
            {occupancyOrder(occupancyStored("2025-02-28"), {"2025-02-28", "2025-03-01"}), "de", "28.02.2025 – 01.03.2025"},
        };
        for (const Case &c : cases)
            EXPECT_EQ(OrderAssemblyOccupancy::rangeLabel(c.order, QString::fromLatin1(c.language)), QString::fromUtf8(c.label)) << c.label;
    }
}

TEST(OrderAssemblyOccupancyTest, KeyListsArePersistedClampedAndShiftedNormalised)
{
    // A single day is stored as an empty list, because the planned date already carries it.
    // Duplicates are removed before counting, so the same key twice is still one day.
    EXPECT_TRUE(OrderAssemblyOccupancy::persistKeys({"2025-03-03"}).isEmpty());
    EXPECT_TRUE(OrderAssemblyOccupancy::persistKeys({"2025-03-03", "2025-03-03"}).isEmpty());
    EXPECT_EQ(OrderAssemblyOccupancy::persistKeys({"2025-03-04", "2025-03-03", "2025-03-04"}), QStringList({"2025-03-03", "2025-03-04"}));

    const QStringList previous = {"2025-03-04", "2025-03-03"};
    // Fourteen days are the most a picker may set. A longer choice is not cut down but refused as
    // a whole, and the previous keys come back sorted, just as for an empty choice.
    const QStringList fifteen = AssemblyPlanDateCodec::dateKeysBetween(QStringLiteral("2025-03-01"), QStringLiteral("2025-03-15"));
    const QStringList fourteen = fifteen.mid(0, 14);
    EXPECT_EQ(OrderAssemblyOccupancy::clampPickerKeys(previous, {}), QStringList({"2025-03-03", "2025-03-04"}));
    EXPECT_EQ(OrderAssemblyOccupancy::clampPickerKeys(previous, fifteen), QStringList({"2025-03-03", "2025-03-04"}));
    EXPECT_EQ(OrderAssemblyOccupancy::clampPickerKeys(previous, fourteen), fourteen);
    EXPECT_EQ(OrderAssemblyOccupancy::clampPickerKeys(previous, {"2025-03-09", "2025-03-08", "2025-03-09"}),
              QStringList({"2025-03-08", "2025-03-09"}));

    // The keys move by the distance between the two given days, so gaps stay as they are: 3 to 10
    // March is +7, which takes 5 to 12 March. The next call moves by -4, across the end of
    // February.
    EXPECT_EQ(OrderAssemblyOccupancy::shiftKeys({"2025-03-03", "2025-03-05"}, "2025-03-03", "2025-03-10"),
              QStringList({"2025-03-10", "2025-03-12"}));
    EXPECT_EQ(OrderAssemblyOccupancy::shiftKeys({"2025-03-05", "2025-03-03"}, "2025-03-03", "2025-02-27"),
              QStringList({"2025-02-27", "2025-03-01"}));
    // No move: the keys normalised, not parsed.
    EXPECT_EQ(OrderAssemblyOccupancy::shiftKeys({"x", "2025-03-03", "x"}, "2025-03-03", "2025-03-03"), QStringList({"2025-03-03", "x"}));
    // A real move has to calculate with the keys, so one that is not a date throws.
    EXPECT_THROW(OrderAssemblyOccupancy::shiftKeys({"x"}, "2025-03-03", "2025-03-04"), FormatError);

    EXPECT_TRUE(OrderAssemblyOccupancy::isConsecutive({}));
    EXPECT_TRUE(OrderAssemblyOccupancy::isConsecutive({"2025-03-03"}));
    // Order and repeats do not matter for being consecutive. A malformed key, as in the last
    // check, throws and does not merely count as a gap.
    EXPECT_TRUE(OrderAssemblyOccupancy::isConsecutive({"2025-03-01", "2025-02-28", "2025-02-28"}));
    EXPECT_FALSE(OrderAssemblyOccupancy::isConsecutive({"2025-03-03", "2025-03-05"}));
    EXPECT_THROW(OrderAssemblyOccupancy::isConsecutive({"2025-03-03", "03/04/2025"}), FormatError);
}

TEST(OrderAssemblyOccupancyTest, ApplyingKeysSetsOrClearsThePlannedAssembly)
{
    for (const char *zoneName : kOccupancyZones) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        const Order planned(test::fullOrderFields());
        // The 7 in the last place makes the comparisons below fail if the time were rounded on its
        // way into the order.
        const LocalDateTime now(2025, 3, 1, 12, 0, 0, 0, 7);
        const LocalDateTime sortAt(2025, 2, 1, 8, 0);

        const Order spread = OrderAssemblyOccupancy::applyDateKeys(planned, {"2025-03-11", "2025-03-10", "2025-03-11"}, now,
                                                                   QStringLiteral("uid-new"));
        // 10 March starts at midnight in the business calendar, three hours ahead of UTC, so it is
        // stored as 21:00 UTC on the 9th, whatever the device zone.
        EXPECT_EQ(spread.plannedAssemblyDate(), LocalDateTime(2025, 3, 9, 21, 0, 0, 0, 0, true));
        EXPECT_EQ(spread.plannedAssemblyDateKeys(), QStringList({"2025-03-10", "2025-03-11"}));
        EXPECT_EQ(spread.plannedAssemblyDateAssignedAt(), now);
        EXPECT_EQ(spread.plannedAssemblyDateAssignedByUserId(), QStringLiteral("uid-new"));
        EXPECT_EQ(spread.assemblyPlanSortAt(), now);
        EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(spread), QStringList({"2025-03-10", "2025-03-11"}));

        // With one day the key list stays empty and the planned date alone carries it, yet
        // dateKeys still returns the day. The optional last argument replaces now as the sort
        // time.
        const Order single = OrderAssemblyOccupancy::applyDateKeys(planned, {"2025-03-10"}, now, QStringLiteral("uid-new"), sortAt);
        EXPECT_TRUE(single.plannedAssemblyDateKeys().isEmpty());
        EXPECT_EQ(single.assemblyPlanSortAt(), sortAt);
        EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(single), QStringList({"2025-03-10"}));

        // An empty list clears the date together with its assignment and sort data, even though a
        // user and a time are passed. Other fields, such as the hold notes, stay untouched.
        const Order cleared = OrderAssemblyOccupancy::applyDateKeys(planned, {}, now, QStringLiteral("uid-new"));
        EXPECT_EQ(cleared.plannedAssemblyDate(), std::nullopt);
        EXPECT_TRUE(cleared.plannedAssemblyDateKeys().isEmpty());
        EXPECT_EQ(cleared.plannedAssemblyDateAssignedAt(), std::nullopt);
        EXPECT_EQ(cleared.plannedAssemblyDateAssignedByUserId(), std::nullopt);
        EXPECT_EQ(cleared.assemblyPlanSortAt(), std::nullopt);
        EXPECT_EQ(cleared.holdNotes(), planned.holdNotes());

        // Even a single key must have the exact form with dashes.
        EXPECT_THROW(OrderAssemblyOccupancy::applyDateKeys(planned, {"2025/03/10"}, now, std::nullopt), FormatError);
    }
}

} // namespace
