/*
 * Composes the texts of single plan entries from translated patterns and the entry's own fields.
 * Optional fields go through trimmedText, so a blank text counts as a missing one and the fallback
 * applies to both. Weekday and day labels read their key through dateOfPlanKey, and a key that
 * does not read throws out of them, so callers must be ready for a FormatError.
 */
#include "features/assembly_plan/utils/assembly_plan_item_display.h"

#include "core/utils/label_translation.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin::AssemblyPlanItemDisplay {

namespace {

// Monday first, matching QDate's weekday numbers less one.
const char *const kShortWeekdayKeys[7] = {
    "assembly_plan_weekday_short_monday",   "assembly_plan_weekday_short_tuesday", "assembly_plan_weekday_short_wednesday",
    "assembly_plan_weekday_short_thursday", "assembly_plan_weekday_short_friday",  "assembly_plan_weekday_short_saturday",
    "assembly_plan_weekday_short_sunday",
};

// The key's calendar date, read without any time zone.
QDate dateOfPlanKey(const QString &dateKey)
{
    // The value is midnight in UTC fields, so the machine's time zone cannot move the date.
    return AssemblyPlanDateCodec::calendarDateFromDateKey(dateKey).date();
}

std::optional<QString> trimmedText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

std::optional<QString> orderAddressLine(const Order &order)
{
    return trimmedText(std::optional<QString>(order.city()));
}

QString shortWeekdayLabel(const QString &dateKey)
{
    return shortWeekdayName(dateOfPlanKey(dateKey).dayOfWeek());
}

QString shortWeekdayName(int weekday)
{
    // Keeps the index into the seven keys within 0 to 6.
    if (weekday < 1 || weekday > 7)
        return {};
    return LabelTranslation::translate(QString::fromLatin1(kShortWeekdayKeys[weekday - 1]));
}

QString dayOfMonthLabel(const QString &dateKey)
{
    return QString::number(dateOfPlanKey(dateKey).day());
}

QString orderActionDialogTitle(const Order &order)
{
    if (!order.workOrderNumber())
        return LabelTranslation::translateTitleCase(QStringLiteral("assembly_plan_reservation_actions_title"));
    const QString label = OrderWorkOrderDisplay::localizedLabel(order);
    const QString customer = order.customerTitle().trimmed();
    if (customer.isEmpty())
        return label;
    // The customer goes in last, so a customer title that happens to contain "{number}" is left as
    // it is.
    return LabelTranslation::translate(QStringLiteral("assembly_plan_order_action_dialog_title"))
        .replace(QStringLiteral("{number}"), label)
        .replace(QStringLiteral("{customer}"), customer);
}

QString reservationTypeLabel(AssemblyReservationType type)
{
    return LabelTranslation::translateUpper(type == AssemblyReservationType::DayBlock ? QStringLiteral("assembly_plan_type_day_block")
                                                                                      : QStringLiteral("assembly_plan_type_placeholder"));
}

QString reservationTitle(const AssemblyReservation &reservation)
{
    // A placeholder's note is not used here; reservationDetailLines shows it when no order is
    // linked.
    if (reservation.isPlaceholder())
        return LabelTranslation::translate(QStringLiteral("assembly_plan_type_placeholder"));
    if (const std::optional<QString> note = trimmedText(reservation.note()))
        return *note;
    return LabelTranslation::translate(QStringLiteral("assembly_plan_day_block_title"));
}

QStringList reservationDetailLines(const std::optional<Order> &linkedOrder, const AssemblyReservation &reservation)
{
    // Tested before the kind of reservation, so a linked order replaces the reservation's own
    // details whatever its kind.
    if (linkedOrder)
        return {OrderWorkOrderDisplay::listLabel(*linkedOrder)};
    if (reservation.isDayBlock())
        return {};
    QStringList lines;
    // Fixes the order of the lines, and blank fields leave no gap: customer " Ann ", no tank text
    // and note "call first" give "Ann" and "call first".
    for (const std::optional<QString> *text : {&reservation.customerName(), &reservation.tankInfoText(), &reservation.note()}) {
        if (const std::optional<QString> line = trimmedText(*text))
            lines.append(*line);
    }
    return lines;
}

} // namespace quorvalin::AssemblyPlanItemDisplay
