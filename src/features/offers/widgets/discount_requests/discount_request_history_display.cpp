/*
 * Turns discount requests into maps of labelled rows for QML. entries keeps the values that hold a
 * DiscountRequest, wraps the script's name resolver as a NameResolver and calls rowsFor for each
 * request; the status decides both the rows and the badge. The history helpers put "-" where a
 * date, text or name is missing, so a row stays in place instead of being dropped. Labels leave
 * here as keys, not as translated text.
 */
#include "features/offers/widgets/discount_requests/discount_request_history_display.h"


#include <QDate>
#include <QTime>

#include <optional>

namespace quorvalin {

namespace {

const QString kHistoryNone = QStringLiteral("-");

QString historyDateOrNone(const std::optional<QDateTime> &dateTime, const QString &numberLanguage)
{
    return dateTime ? DiscountRequestHistoryDisplay::formatDateTime(*dateTime, numberLanguage) : kHistoryNone;
}

QString historyTextOrNone(const std::optional<QString> &text)
{
    // An absent, an empty and a blank text all end as the dash; other texts come out trimmed.
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? kHistoryNone : trimmed;
}

QString historyNameOf(const DiscountRequestHistoryDisplay::NameResolver &nameOf, const std::optional<QString> &userId)
{
    // A missing resolver gives the dash as well, so rowsFor also works without one.
    if (!userId || userId->isEmpty() || !nameOf)
        return kHistoryNone;
    const QString name = nameOf(*userId);
    return name.isEmpty() ? kHistoryNone : name;
}

} // namespace

// Takes the date and time as dateTime holds them, without converting the time zone. Only the exact
// language "en" puts the month first: 5 March 2024, 09:07 becomes "03/05/2024 09:07" for "en" and
// "05.03.2024 09:07" for any other value.
QString DiscountRequestHistoryDisplay::formatDateTime(const QDateTime &dateTime, const QString &numberLanguage)
{
    const QDate date = dateTime.date();
    const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    const QString year = QString::number(date.year());
    const QString datePart = numberLanguage == QStringLiteral("en") ? month + QLatin1Char('/') + day + QLatin1Char('/') + year
                                                                     : day + QLatin1Char('.') + month + QLatin1Char('.') + year;
    const QTime time = dateTime.time();
    return datePart + QStringLiteral(" %1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// The label keys rowsFor can give, taken over all statuses. A key added there has to be added here
// too, or the two fall out of step.
QStringList DiscountRequestHistoryDisplay::allLabelKeys()
{
    return {QStringLiteral("discount_request_history_requested_by"),    QStringLiteral("discount_request_history_assigned_manager"),
            QStringLiteral("discount_request_reason_label"),            QStringLiteral("discount_request_history_request_reason"),
            QStringLiteral("discount_request_history_accepted_at"),     QStringLiteral("discount_request_history_accepted_by"),
            QStringLiteral("discount_request_history_rejected_at"),     QStringLiteral("discount_request_history_rejected_by"),
            QStringLiteral("discount_request_history_rejection_reason")};
}

// Starts with the two rows that do not depend on the status, then adds the outcome: five rows in
// all for a completed request, six for a rejected one and just the first two for any other status.
// The request's reason has its own label key in each outcome, and in a rejected request it stands
// apart from the rejection reason.
std::vector<DiscountRequestHistoryDisplay::Row> DiscountRequestHistoryDisplay::rowsFor(const DiscountRequest &request,
                                                                                      const QString &numberLanguage,
                                                                                      const NameResolver &nameOf)
{
    std::vector<Row> rows{
        {QStringLiteral("discount_request_history_requested_by"), historyNameOf(nameOf, request.requestedByUserId())},
        {QStringLiteral("discount_request_history_assigned_manager"), historyNameOf(nameOf, request.assignedManagerUserId())},
    };
    if (request.status() == DiscountRequestStatus::completed) {
        rows.push_back({QStringLiteral("discount_request_history_accepted_at"), historyDateOrNone(request.completedAt(), numberLanguage)});
        rows.push_back({QStringLiteral("discount_request_history_accepted_by"), historyNameOf(nameOf, request.completedByUserId())});
        rows.push_back({QStringLiteral("discount_request_history_request_reason"), historyTextOrNone(request.reason())});
    } else if (request.status() == DiscountRequestStatus::rejected) {
        rows.push_back({QStringLiteral("discount_request_reason_label"), historyTextOrNone(request.reason())});
        rows.push_back({QStringLiteral("discount_request_history_rejected_at"), historyDateOrNone(request.rejectedAt(), numberLanguage)});
        rows.push_back({QStringLiteral("discount_request_history_rejected_by"), historyNameOf(nameOf, request.rejectedByUserId())});
        rows.push_back({QStringLiteral("discount_request_history_rejection_reason"), historyTextOrNone(request.rejectionReason())});
    }
    return rows;
}

bool DiscountRequestHistoryDisplay::isRequest(const QVariant &request)
{
    // Compares the exact type instead of asking for a conversion, so an invalid variant or one
    // that could merely be converted does not count as a request.
    return request.userType() == qMetaTypeId<DiscountRequest>();
}

QString DiscountRequestHistoryDisplay::reasonOf(const QVariant &request)
{
    return isRequest(request) ? request.value<DiscountRequest>().reason() : QString();
}

QVariantList DiscountRequestHistoryDisplay::entries(const QVariantList &requests, const QString &numberLanguage,
                                                    const QJSValue &nameResolver) const
{
    std::vector<DiscountRequest> list;
    for (const QVariant &value : requests) {
        if (isRequest(value))
            list.push_back(value.value<DiscountRequest>());
    }
    const NameResolver nameOf = [nameResolver](const QString &userId) {
        // An empty name is the signal for "unknown" here; historyNameOf turns it into the dash.
        if (!nameResolver.isCallable())
            return QString();
        QJSValue resolver = nameResolver;
        const QJSValue name = resolver.call({QJSValue(userId)});
        // An Error thrown in the script comes back as the value of call, not as a C++ exception.
        // It is no string, so like undefined or a number it ends as an empty name and the other
        // rows are still built.
        return name.isString() ? name.toString() : QString();
    };
    // Counted after the filtering, so skipped values leave no gap in the numbering: five values of
    // which two are of another type give a count of 3 and indexes 0 to 2.
    const int count = int(list.size());
    QVariantList entries;
    for (int index = 0; index < count; ++index) {
        const DiscountRequest &request = list[size_t(index)];
        QVariantList rows;
        for (const Row &row : rowsFor(request, numberLanguage, nameOf))
            rows.append(QVariantMap{{QStringLiteral("labelKey"), row.labelKey}, {QStringLiteral("value"), row.value}});
        // Any status but completed and rejected shows as pending, in line with rowsFor, which adds
        // no outcome rows for it.
        const DiscountRequestListBadgeStatus badge = request.status() == DiscountRequestStatus::completed ? DiscountRequestListBadgeStatus::accepted
                                                     : request.status() == DiscountRequestStatus::rejected ? DiscountRequestListBadgeStatus::rejected
                                                                                                           : DiscountRequestListBadgeStatus::pending;
        // showsOrdinal depends on the count alone, so it is the same in each entry of one list.
        entries.append(QVariantMap{{QStringLiteral("ordinal"), ordinalAt(index, count)},
                                   {QStringLiteral("showsOrdinal"), showsOrdinals(count)},
                                   {QStringLiteral("badgeStatus"), int(badge)},
                                   {QStringLiteral("requestedAtText"), formatDateTime(request.requestedAt(), numberLanguage)},
                                   {QStringLiteral("rows"), rows}});
    }
    return entries;
}

} // namespace quorvalin
