/*
 * Holds what a user enters in a reservation form and turns it into the value the form closes with.
 * A form starts either from a day alone or from an existing reservation, which decides the
 * starting type and the types on offer. It ends in one of two ways: saveResult() for placeholders
 * and day blocks, assignResult() for an order. Both give a variant that
 * AssemblyPlanReservationFormResult reads back, which is how the tests look at it.
 */
#include "features/assembly_plan/widgets/assembly_plan_reservation_form_state.h"

#include "features/assembly_plan/models/assembly_plan_reservation_form_result.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The form takes and returns the entry type as a plain int, so the enum values are cast once here.
constexpr int kAssignment = static_cast<int>(AssemblyPlanFormEntryType::AssemblyDateAssignment);
constexpr int kPlaceholder = static_cast<int>(AssemblyPlanFormEntryType::Placeholder);
constexpr int kDayBlock = static_cast<int>(AssemblyPlanFormEntryType::DayBlock);

// Each text is filled and two days are occupied, so a test can tell a value carried over from the
// reservation from a default of the form.
AssemblyReservation formReservation(AssemblyReservationType type)
{
    AssemblyReservation::Fields f;
    f.id = QStringLiteral("r1");
    f.reservationDate = QStringLiteral("2026-03-10");
    f.reservationDateKeys = {QStringLiteral("2026-03-10"), QStringLiteral("2026-03-11")};
    f.type = type;
    f.customerName = QStringLiteral("Ege Su");
    f.tankInfoText = QStringLiteral("3x2x2");
    f.note = QStringLiteral("Crane needed");
    return AssemblyReservation(f);
}

// EXPECT_TRUE records a failure but lets the test go on. The fallback to an empty result then
// avoids reading an empty optional, and the caller's own checks still run.
AssemblyPlanReservationFormResult resultOf(const QVariant &value)
{
    const std::optional<AssemblyPlanReservationFormResult> result = AssemblyPlanReservationFormResult::fromVariant(value);
    EXPECT_TRUE(result.has_value());
    return result.value_or(AssemblyPlanReservationFormResult());
}

TEST(AssemblyPlanReservationFormStateTest, CreatingStartsOnAnAssignmentOfTheDayWithoutSave)
{
    AssemblyPlanReservationFormState form(QStringLiteral("2026-03-10"), std::nullopt);
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(form.entryTypeValue(), kAssignment);
    EXPECT_EQ(form.occupiedDateKeys(), QStringList{QStringLiteral("2026-03-10")});
    // An assignment is finished by choosing an order, so as long as that type is selected there is
    // no save and saveResult() is an invalid variant.
    EXPECT_FALSE(form.showsSave());
    EXPECT_FALSE(form.saveResult().isValid());
    EXPECT_EQ(form.entryTypeChoices().size(), 3);

    // The spy is attached after construction, so it counts only what the type change causes. Going
    // from assignment to placeholder turns the save on and must signal once.
    QSignalSpy saveShown(&form, &AssemblyPlanReservationFormState::showsSaveChanged);
    form.setEntryTypeValue(kPlaceholder);
    EXPECT_TRUE(form.showsSave());
    EXPECT_EQ(saveShown.count(), 1);
}

TEST(AssemblyPlanReservationFormStateTest, EditingStartsOnTheReservationsKindAndOffersOnlyTheTwoKinds)
{
    AssemblyPlanReservationFormState form(QStringLiteral("2026-03-10"), formReservation(AssemblyReservationType::DayBlock));
    EXPECT_TRUE(form.isEditing());
    EXPECT_EQ(form.entryTypeValue(), kDayBlock);
    EXPECT_EQ(form.customerName(), QStringLiteral("Ege Su"));
    EXPECT_EQ(form.note(), QStringLiteral("Crane needed"));
    EXPECT_TRUE(form.showsSave());
    // Assignment is missing from the choices when editing, which leaves two of the three.
    EXPECT_EQ(form.entryTypeChoices().size(), 2);

    // The setter itself enforces the choices: both a real type that is not offered and a number
    // that is no type leave the day block in place.
    form.setEntryTypeValue(kAssignment);
    EXPECT_EQ(form.entryTypeValue(), kDayBlock);
    form.setEntryTypeValue(42);
    EXPECT_EQ(form.entryTypeValue(), kDayBlock);
}

TEST(AssemblyPlanReservationFormStateTest, SaveReturnsEveryTextTrimmedWhateverTheTypeShows)
{
    AssemblyPlanReservationFormState form(QStringLiteral("2026-03-10"), formReservation(AssemblyReservationType::Placeholder));
    // The texts are entered while the form is a placeholder, and the type is changed afterwards.
    // The change must not clear them, because the save below expects the company name under the
    // new type.
    form.setCustomerName(QStringLiteral("  Ege Su Yapı  "));
    form.setTankInfoText(QStringLiteral("   "));
    form.setEntryTypeValue(kDayBlock);
    form.setNote(QStringLiteral(" Weather conditions "));

    const AssemblyPlanReservationFormResult result = resultOf(form.saveResult());
    EXPECT_EQ(result.type, AssemblyReservationType::DayBlock);
    EXPECT_FALSE(result.isAssignment);
    EXPECT_FALSE(result.selectedOrderId.has_value());
    EXPECT_EQ(result.customerName, QStringLiteral("Ege Su Yapı"));
    // A text of blanks only becomes no value, and the "3x2x2" from the reservation does not come
    // back in its place.
    EXPECT_FALSE(result.tankInfoText.has_value());
    EXPECT_EQ(result.note, QStringLiteral("Weather conditions"));
    EXPECT_EQ(result.occupiedDateKeys, (QStringList{QStringLiteral("2026-03-10"), QStringLiteral("2026-03-11")}));
}

TEST(AssemblyPlanReservationFormStateTest, ABlankCompanyIsNone)
{
    AssemblyPlanReservationFormState form(QStringLiteral("2026-03-10"), std::nullopt);
    form.setEntryTypeValue(kPlaceholder);
    // A tab counts as blank like the spaces around it. The note is never set in this test, and an
    // untouched text ends up as no value as well.
    form.setCustomerName(QStringLiteral(" \t "));
    const AssemblyPlanReservationFormResult result = resultOf(form.saveResult());
    EXPECT_EQ(result.type, AssemblyReservationType::Placeholder);
    EXPECT_FALSE(result.customerName.has_value());
    EXPECT_FALSE(result.note.has_value());
}

TEST(AssemblyPlanReservationFormStateTest, AnAssignmentCarriesTheOrderAndTheDaysOnly)
{
    AssemblyPlanReservationFormState form(QStringLiteral("2026-03-10"), std::nullopt);
    // The typed name must be missing from the result below: an assignment takes only the order id
    // and the days, and leaves even the reservation type empty.
    form.setCustomerName(QStringLiteral("Typed before"));
    const AssemblyPlanReservationFormResult result = resultOf(form.assignResult(QStringLiteral("o7")));
    EXPECT_TRUE(result.isAssignment);
    EXPECT_EQ(result.selectedOrderId, QStringLiteral("o7"));
    EXPECT_FALSE(result.type.has_value());
    EXPECT_FALSE(result.customerName.has_value());
    EXPECT_EQ(result.occupiedDateKeys, QStringList{QStringLiteral("2026-03-10")});
}

TEST(AssemblyPlanReservationFormStateTest, PickedDaysApplyOnlyWithinTheLimits)
{
    AssemblyPlanReservationFormState form(QStringLiteral("2026-03-10"), std::nullopt);
    // Picked days replace the day the form started with. The repeated 11th is kept once and the
    // list is sorted.
    form.applyPickedKeys({QStringLiteral("2026-03-12"), QStringLiteral("2026-03-11"), QStringLiteral("2026-03-11")});
    EXPECT_EQ(form.occupiedDateKeys(), (QStringList{QStringLiteral("2026-03-11"), QStringLiteral("2026-03-12")}));
    // An empty pick is ignored, so the form keeps at least one day.
    form.applyPickedKeys({});
    EXPECT_EQ(form.occupiedDateKeys(), (QStringList{QStringLiteral("2026-03-11"), QStringLiteral("2026-03-12")}));
    QStringList fifteen;
    for (int day = 1; day <= 15; ++day)
        fifteen.append(QStringLiteral("2026-04-%1").arg(day, 2, 10, QLatin1Char('0')));
    // Fifteen days are one over the limit of fourteen. The pick is refused as a whole, not cut to
    // the first fourteen, so the two earlier days remain.
    form.applyPickedKeys(fifteen);
    EXPECT_EQ(form.occupiedDateKeys().size(), 2);
}

TEST(AssemblyPlanReservationFormResultTest, TheCloseValueReadsBackAndAnythingElseIsNone)
{
    AssemblyPlanReservationFormResult result;
    result.type = AssemblyReservationType::Placeholder;
    result.occupiedDateKeys = {QStringLiteral("2026-03-10")};
    result.customerName = QStringLiteral("Ege");
    result.note = QStringLiteral("Crane");
    // The whole result is compared after the round trip through the map, including the fields left
    // empty, so an unset text must not return as an empty string.
    EXPECT_EQ(AssemblyPlanReservationFormResult::fromVariant(result.toVariantMap()), result);
    EXPECT_FALSE(AssemblyPlanReservationFormResult::fromVariant(QVariant()).has_value());
    EXPECT_FALSE(AssemblyPlanReservationFormResult::fromVariant(QStringLiteral("2026-03-10")).has_value());
}

} // namespace
