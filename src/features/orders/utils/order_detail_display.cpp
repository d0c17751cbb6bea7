/*
 * Builds the label and value rows of the order detail page and the date and time texts used in
 * them. Dates from both date types run through one formatter, so they cannot drift apart in
 * layout. The fromOrder function fills one list per section, and the order of its push_back calls
 * is the order of the rows. Customer and tank rows are added for every order, while approval,
 * hold, cancellation and assembly rows depend on what the order holds and which names the caller
 * passes, so those lists can stay empty.
 */
#include "features/orders/utils/order_detail_display.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/orders/models/order_hold_reason.h"
#include "features/orders/utils/order_derived_flags.h"
#include "features/orders/utils/order_status_display.h"
#include "features/orders/utils/order_tank_dimensions_display.h"
#include "features/orders/utils/order_work_order_display.h"

#include <QDate>

namespace quorvalin::OrderDetailDisplay {

namespace {

QString twoDigitField(int value)
{
    // Width 2, base 10, filled with zeros on the left: 5 becomes "05" and 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString formatCalendarDate(int year, int month, int day, const QString &numberLanguage)
{
    const QString dayText = twoDigitField(day);
    const QString monthText = twoDigitField(month);
    const QString yearText = QString::number(year);
    // The match is exact, so a longer tag such as "en_US" takes the dotted day-first form below.
    if (numberLanguage == QLatin1String("en"))
        return monthText + QLatin1Char('/') + dayText + QLatin1Char('/') + yearText;
    return dayText + QLatin1Char('.') + monthText + QLatin1Char('.') + yearText;
}

// The key is translated here, but the value is shown as given, so callers must pass text that is
// already translated and formatted.
OfferDetailInfoRow detailRow(const char *labelKey, const QString &value)
{
    return OfferDetailInfoRow(LabelTranslation::translate(QLatin1String(labelKey)), value);
}

} // namespace

QString formatDate(const QDateTime &value, const QString &numberLanguage)
{
    // An invalid value has a null date whose year, month and day are all 0, which gives "00.00.0"
    // outside English and not an empty text.
    const QDate date = value.date();
    return formatCalendarDate(date.year(), date.month(), date.day(), numberLanguage);
}

QString formatDate(const LocalDateTime &value, const QString &numberLanguage)
{
    return formatCalendarDate(value.year(), value.month(), value.day(), numberLanguage);
}

QString formatTime(const LocalDateTime &value)
{
    return twoDigitField(value.hour()) + QLatin1Char(':') + twoDigitField(value.minute());
}

// For 4 March 2025 at 9:05 this gives "03/04/2025 09:05" in "en" and "04.03.2025 09:05" elsewhere;
// the time part does not depend on the language.
QString formatDateTime(const LocalDateTime &value, const QString &numberLanguage)
{
    return formatDate(value, numberLanguage) + QLatin1Char(' ') + formatTime(value);
}

OrderDetailDisplayData fromOrder(const Order &order, const QString &numberLanguage, const OrderDetailActorNames &names)
{
    OrderDetailDisplayData data;

    data.customerRows.push_back(detailRow("create_offer_customer_title", order.customerTitle()));
    data.customerRows.push_back(detailRow("create_offer_city", order.city()));
    data.customerRows.push_back(detailRow("create_offer_contact_name", order.contactName()));
    // The phone row comes from its own factory and not from detailRow, so the label has to be
    // translated here.
    data.customerRows.push_back(
        OfferDetailInfoRow::contactPhone(LabelTranslation::translate(QStringLiteral("create_offer_contact_phone")), order.contactPhone()));

    data.tankRows.push_back(detailRow("tank_volume", LocaleNumberHelper::format(numberLanguage, order.volume(), 2) + QStringLiteral(" m³")));
    // The row is kept even when no size can be formatted, with a dash as its value.
    data.tankRows.push_back(
        detailRow("offer_detail_dimensions", OrderTankDimensionsDisplay::formatTankSizeM(order, numberLanguage).value_or(QStringLiteral("-"))));
    data.tankRows.push_back(detailRow("offer_detail_material", orderListMaterialLabel(order)));
    // An order without a module configuration still gets this row, with a translated legacy text
    // in place of the modules.
    data.tankRows.push_back(detailRow("offer_detail_module_config",
                                      order.hasModuleConfiguration()
                                          ? OrderTankDimensionsDisplay::formatModuleConfiguration(order, numberLanguage)
                                          : LabelTranslation::translate(QStringLiteral("offer_order_legacy_configuration"))));

    data.recordRows.push_back(detailRow("order_detail_work_order_number", OrderWorkOrderDisplay::localizedLabel(order)));
    data.recordRows.push_back(detailRow("order_detail_status", OrderStatusDisplay::label(order)));
    data.recordRows.push_back(
        detailRow("order_detail_priority", LabelTranslation::translate(OrderPriorityStorage::labelKey(order.priority()))));
    data.recordRows.push_back(detailRow("order_detail_created_at", formatDateTime(order.createdAt(), numberLanguage)));
    if (names.creator)
        data.recordRows.push_back(detailRow("order_detail_created_by", *names.creator));
    // Notes made only of spaces count as empty and add no row.
    const QString notes = order.specialNotes().trimmed();
    if (!notes.isEmpty())
        data.recordRows.push_back(detailRow("order_detail_special_notes", notes));

    // Name and time are independent: an approved order whose approver name was not given still
    // shows when it was approved.
    if (names.approver)
        data.approvalRows.push_back(detailRow("order_detail_approved_by", *names.approver));
    if (order.approvedAt())
        data.approvalRows.push_back(detailRow("order_detail_approved_at", formatDateTime(*order.approvedAt(), numberLanguage)));

    // Hold details appear only while the hold is in force, so values that remain on the order
    // after a hold is lifted are not shown.
    if (order.isOnHold()) {
        if (order.holdReason())
            data.holdRows.push_back(detailRow("order_detail_hold_reason", OrderHoldDisplay::reasonLabel(*order.holdReason())));
        const QString holdNotes = order.holdNotes().value_or(QString()).trimmed();
        if (!holdNotes.isEmpty())
            data.holdRows.push_back(detailRow("order_detail_hold_notes", holdNotes));
        if (names.holder)
            data.holdRows.push_back(detailRow("order_detail_held_by", *names.holder));
        if (order.holdSetAt())
            data.holdRows.push_back(detailRow("order_detail_held_at", formatDateTime(*order.holdSetAt(), numberLanguage)));
    }

    // The actor and time rows are tied to the cancelled status, even if the order still carries a
    // cancellation time in another status.
    if (order.status() == OrderStatus::cancelled) {
        if (names.canceller)
            data.cancellationRows.push_back(detailRow("order_detail_cancelled_by", *names.canceller));
        if (order.cancelledAt())
            data.cancellationRows.push_back(detailRow("order_detail_cancelled_at", formatDateTime(*order.cancelledAt(), numberLanguage)));
    }
    // The reason stands outside the status check and follows wasRejectedDuringApproval instead. An
    // order cancelled in another way therefore shows who and when, but not its reason.
    const QString reason = order.cancellationReason().value_or(QString()).trimmed();
    if (OrderDerivedFlags::wasRejectedDuringApproval(order) && !reason.isEmpty())
        data.cancellationRows.push_back(detailRow("order_detail_rejection_reason", reason));

    // Only who assigned the date and when are listed here; the planned date itself is not among
    // these rows.
    if (names.assemblyAssigner)
        data.assemblyRows.push_back(detailRow("order_detail_assembly_assigned_by", *names.assemblyAssigner));
    if (order.plannedAssemblyDateAssignedAt()) {
        data.assemblyRows.push_back(
            detailRow("order_detail_assembly_assigned_at", formatDateTime(*order.plannedAssemblyDateAssignedAt(), numberLanguage)));
    }
    return data;
}

} // namespace quorvalin::OrderDetailDisplay
