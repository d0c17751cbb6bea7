/*
 * Keeps the selection of days in a multi-day picker between one and fourteen. canTap() decides
 * whether a day can be tapped and toggled() applies the tap, and both must agree on the limits.
 * The remaining tests cover the way in and out: raw keys are filtered, the sheet gets its opening
 * properties, and its closing value is read back as a list of days.
 */
#include "features/assembly_plan/widgets/assembly_plan_occupancy_picker.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Builds consecutive March 2026 keys, so occupancyDays(10, 2) is 2026-03-10 and 2026-03-11. The
// day is padded to two digits, without which the keys would neither be ISO dates nor sort by date.
// Nothing stops a run past the 31st, so first + count must not exceed 32.
QStringList occupancyDays(int first, int count)
{
    QStringList keys;
    for (int day = first; day < first + count; ++day)
        keys.append(QStringLiteral("2026-03-%1").arg(day, 2, 10, QLatin1Char('0')));
    return keys;
}

const QString kFirst = QStringLiteral("2000-01-01");
const QString kLast = QStringLiteral("2100-01-01");

TEST(AssemblyPlanOccupancyPickerTest, TheLastDayStaysAndAFifteenthCannotBeAdded)
{
    struct Case {
        const char *name;
        QStringList selected;
        const char *key;
        bool tappable;
    };
    // The upper limit blocks adding, not removing: with 14 days chosen the 20th is refused, but
    // the 5th, already chosen, can still be taken off. The lower limit works the other way and
    // blocks only the removal of the last day. Past days are allowed as long as they lie within
    // the bounds.
    const Case cases[] = {
        {"the only day", occupancyDays(10, 1), "2026-03-10", false},
        {"another day beside one", occupancyDays(10, 1), "2026-03-20", true},
        {"a day of two", occupancyDays(10, 2), "2026-03-10", true},
        {"a new day beside 14", occupancyDays(1, 14), "2026-03-20", false},
        {"a day of 14", occupancyDays(1, 14), "2026-03-05", true},
        {"a new day beside 13", occupancyDays(1, 13), "2026-03-20", true},
        {"a first day with none", {}, "2026-03-20", true},
        {"before the bounds", {}, "1999-12-31", false},
        {"after the bounds", {}, "2100-01-02", false},
        {"in the past", occupancyDays(10, 1), "2001-05-05", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AssemblyPlanOccupancyPicker::canTap(c.selected, QString::fromLatin1(c.key), kFirst, kLast), c.tappable) << c.name;
}

TEST(AssemblyPlanOccupancyPickerTest, ATapAddsOrRemovesADayAndKeepsTheLimits)
{
    // The added 8th goes before the 10th, so the result is sorted and not in the order of the
    // taps.
    EXPECT_EQ(AssemblyPlanOccupancyPicker::toggled(occupancyDays(10, 1), QStringLiteral("2026-03-08")),
              (QStringList{QStringLiteral("2026-03-08"), QStringLiteral("2026-03-10")}));
    EXPECT_EQ(AssemblyPlanOccupancyPicker::toggled(occupancyDays(10, 2), QStringLiteral("2026-03-10")),
              QStringList{QStringLiteral("2026-03-11")});
    // A refused tap hands back the selection unchanged: first the removal of the only day, then
    // the addition of a fifteenth.
    EXPECT_EQ(AssemblyPlanOccupancyPicker::toggled(occupancyDays(10, 1), QStringLiteral("2026-03-10")), occupancyDays(10, 1));
    EXPECT_EQ(AssemblyPlanOccupancyPicker::toggled(occupancyDays(1, 14), QStringLiteral("2026-03-20")), occupancyDays(1, 14));
}

TEST(AssemblyPlanOccupancyPickerTest, UnreadableKeysAreDroppedAndTheRestSorted)
{
    // "soon" is no date and 30 February does not exist, so both go. The repeated 12th is kept
    // once, and the 10th moves to the front.
    EXPECT_EQ(AssemblyPlanOccupancyPicker::readableKeys({QStringLiteral("2026-03-12"), QStringLiteral("soon"), QStringLiteral("2026-02-30"),
                                                         QStringLiteral("2026-03-10"), QStringLiteral("2026-03-12")}),
              (QStringList{QStringLiteral("2026-03-10"), QStringLiteral("2026-03-12")}));
}

TEST(AssemblyPlanOccupancyPickerTest, TheSheetOpensOnTheGivenDaysWithinTheDefaultBounds)
{
    // No bounds are passed, so the first and last key come from the defaults.
    const QVariantMap properties = AssemblyPlanOccupancyPicker::sheetProperties(occupancyDays(10, 2), QStringLiteral("Select days"));
    EXPECT_EQ(properties.value(QStringLiteral("initialKeys")).toStringList(), occupancyDays(10, 2));
    EXPECT_EQ(properties.value(QStringLiteral("firstKey")).toString(), QStringLiteral("2000-01-01"));
    EXPECT_EQ(properties.value(QStringLiteral("lastKey")).toString(), QStringLiteral("2100-01-01"));
    EXPECT_EQ(properties.value(QStringLiteral("title")).toString(), QStringLiteral("Select days"));
}

TEST(AssemblyPlanOccupancyPickerTest, OnlyAListOfDaysIsAPick)
{
    // The sheet's list is in reverse order here and comes back sorted.
    EXPECT_EQ(AssemblyPlanOccupancyPicker::pickedKeysFrom(QVariantList{QStringLiteral("2026-03-11"), QStringLiteral("2026-03-10")}),
              occupancyDays(10, 2));
    EXPECT_FALSE(AssemblyPlanOccupancyPicker::pickedKeysFrom(QVariant()).has_value());
    // An empty list counts as no pick, in line with toggled() keeping the last day. A bare string
    // is refused too, even though it holds a readable day key.
    EXPECT_FALSE(AssemblyPlanOccupancyPicker::pickedKeysFrom(QVariantList{}).has_value());
    EXPECT_FALSE(AssemblyPlanOccupancyPicker::pickedKeysFrom(QStringLiteral("2026-03-10")).has_value());
}

} // namespace
