/*
 * Turns a discount request into a key map and back, and holds the date text format that both
 * directions share. Reading goes key by key through helpers of differing strictness: a required
 * text throws when absent, an optional one throws only for a wrong type, and a completion or
 * rejection date never stops the read for its type or form. The request is built only after every
 * key has been read, so a throw leaves no half-filled one behind. Values left out on writing come
 * back as absent or as the field's default.
 */
#include "features/offers/models/discount_request_json.h"

#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace quorvalin {

namespace {

// Returns the error instead of throwing it, so the throw stays visible at the call. Key "offerId"
// with "a text" gives: discount request field "offerId" is not a text.
TypeError discountJsonFieldError(const QString &key, const char *expected)
{
    return TypeError(QStringLiteral("discount request field \"%1\" is not %2").arg(key, QLatin1String(expected)));
}

// Only presence and type are checked; an empty text passes.
QString discountJsonRequiredText(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || !value->isText())
        throw discountJsonFieldError(key, "a text");
    return value->toText();
}

std::optional<QString> discountJsonOptionalText(const CloudMap &data, const QString &key)
{
    // Null has to be tested before the type, or a stored null would be refused as a wrong type
    // instead of read as absent.
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    if (!value->isText())
        throw discountJsonFieldError(key, "a text");
    return value->toText();
}

// Completion and rejection dates are informative: one that does not read leaves the record
// readable, without that date.
std::optional<QDateTime> discountJsonLenientDate(const CloudMap &data, const QString &key)
{
    // A wrong type counts as absent here, where the other optional keys throw. Blanks around the
    // text are trimmed, which requestedAt does not get: " 2024-03-05" reads here and fails there.
    const CloudValue *value = data.find(key);
    if (!value || !value->isText() || value->toText().trimmed().isEmpty())
        return std::nullopt;
    return DiscountRequestJson::readDate(value->toText().trimmed());
}

} // namespace

QString DiscountRequestJson::writeDate(const QDateTime &dateTime)
{
    // The text names no zone and readDate takes such a text as local, so the conversion must come
    // first: 06:07 UTC on a machine at UTC+3 is written as 09:07. An invalid date time gives an
    // empty text, which readDate refuses.
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

std::optional<QDateTime> DiscountRequestJson::readDate(const QString &text)
{
    // Static, so the pattern is built once. Groups 1 to 3 are the date, 4 to 7 the time down to
    // the fraction, 8 the zone. The nesting allows a fraction only after seconds, and seconds only
    // after hours and minutes.
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?)?(Z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QString fraction = match.captured(7);
    // Padded and then cut to three digits, never rounded: "5" becomes "500" and 500 ms, "12"
    // becomes "1200" and 120 ms, "123987" becomes 123 ms.
    const int milliseconds = fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
    // Groups that did not match are empty texts and convert to 0, so a bare date means midnight.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), milliseconds);
    // The pattern checks digit counts, not ranges; "2024-02-30" and hour 25 get through it and
    // stop here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time);
    int offsetSeconds = 0;
    if (zone != QStringLiteral("Z")) {
        // With sign and colon gone, "+03:00", "+0300" and "+03" take the same path; the last has
        // two digits left and gets 0 minutes.
        const QString digits = zone.mid(1).remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // The sign covers hours and minutes together: "-05:30" is -(18000 + 1800) = -19800
        // seconds.
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    // The written time is ahead of UTC by the offset, so the offset is subtracted: 09:07 at +03:00
    // is 06:07 UTC, which is then shown in the machine's own zone.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds).toLocalTime();
}

CloudMap DiscountRequestJson::toJson(const DiscountRequest &request)
{
    CloudMap map{
        {QStringLiteral("id"), request.id()},
        {QStringLiteral("offerId"), request.offerId()},
        {QStringLiteral("offerNumber"), request.offerNumber()},
        {QStringLiteral("customerTitle"), request.customerTitle()},
        {QStringLiteral("requestedByUserId"), request.requestedByUserId()},
        {QStringLiteral("assignedManagerUserId"), request.assignedManagerUserId()},
        {QStringLiteral("reason"), request.reason()},
        {QStringLiteral("status"), DiscountRequestStatusStorage::storageValue(request.status())},
        {QStringLiteral("requestedAt"), writeDate(request.requestedAt())},
    };
    if (request.completedAt())
        map.insert(QStringLiteral("completedAt"), writeDate(*request.completedAt()));
    if (request.completedByUserId())
        map.insert(QStringLiteral("completedByUserId"), *request.completedByUserId());
    if (request.rejectedAt())
        map.insert(QStringLiteral("rejectedAt"), writeDate(*request.rejectedAt()));
    if (request.rejectedByUserId())
        map.insert(QStringLiteral("rejectedByUserId"), *request.rejectedByUserId());
    // Presence is tested before the value is dereferenced. An empty reason is left out, so it
    // reads back as absent, not as empty.
    if (request.rejectionReason() && !request.rejectionReason()->isEmpty())
        map.insert(QStringLiteral("rejectionReason"), *request.rejectionReason());
    if (request.requestedFromExistingOfferDetail())
        map.insert(QStringLiteral("requestedFromExistingOfferDetail"), true);
    // Writes the version the request carries, not the current one, so storing an older record
    // again keeps its number.
    map.insert(QStringLiteral("schemaVersion"), qint64(request.schemaVersion()));
    return map;
}

DiscountRequest DiscountRequestJson::fromJson(const CloudMap &data)
{
    // Starts from the field defaults, which stay in force for the flag and the version when their
    // keys are missing or null. The first bad key in reading order decides which error the caller
    // sees.
    DiscountRequest::Fields fields;
    fields.id = discountJsonRequiredText(data, QStringLiteral("id"));
    fields.offerId = discountJsonRequiredText(data, QStringLiteral("offerId"));
    fields.offerNumber = discountJsonRequiredText(data, QStringLiteral("offerNumber"));
    fields.customerTitle = discountJsonRequiredText(data, QStringLiteral("customerTitle"));
    fields.requestedByUserId = discountJsonRequiredText(data, QStringLiteral("requestedByUserId"));
    fields.assignedManagerUserId = discountJsonRequiredText(data, QStringLiteral("assignedManagerUserId"));
    fields.reason = discountJsonOptionalText(data, QStringLiteral("reason")).value_or(QString());
    // A status of the wrong type throws, while an unknown text such as "approved" reads as
    // pending.
    fields.status = DiscountRequestStatusStorage::fromStorageValue(discountJsonOptionalText(data, QStringLiteral("status")));
    const std::optional<QDateTime> requestedAt = readDate(discountJsonRequiredText(data, QStringLiteral("requestedAt")));
    if (!requestedAt)
        throw FormatError(QStringLiteral("discount request field \"requestedAt\" is not an ISO-8601 date"));
    fields.requestedAt = *requestedAt;
    fields.completedAt = discountJsonLenientDate(data, QStringLiteral("completedAt"));
    fields.completedByUserId = discountJsonOptionalText(data, QStringLiteral("completedByUserId"));
    fields.rejectedAt = discountJsonLenientDate(data, QStringLiteral("rejectedAt"));
    fields.rejectedByUserId = discountJsonOptionalText(data, QStringLiteral("rejectedByUserId"));
    fields.rejectionReason = discountJsonOptionalText(data, QStringLiteral("rejectionReason"));
    if (const CloudValue *flag = data.find(QStringLiteral("requestedFromExistingOfferDetail")); flag && !flag->isNull()) {
        if (!flag->isBool())
            throw discountJsonFieldError(QStringLiteral("requestedFromExistingOfferDetail"), "a boolean");
        fields.requestedFromExistingOfferDetail = flag->toBool();
    }
    // Any integer is accepted and kept, one above the current version included.
    if (const CloudValue *version = data.find(QStringLiteral("schemaVersion")); version && !version->isNull()) {
        if (!version->isInteger())
            throw discountJsonFieldError(QStringLiteral("schemaVersion"), "an integer");
        fields.schemaVersion = version->toInteger();
    }
    return DiscountRequest(std::move(fields));
}

} // namespace quorvalin
