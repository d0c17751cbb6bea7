/*
 * Turns an offer into an ordered JSON object and back. Reading runs from fromJson through a
 * CloudMap to fromMap, which pulls out each field with a typed helper; the helpers decide whether
 * a missing or wrongly typed value is an error, a default or an absence. Writing leaves out many
 * fields that hold their default, so the conditions in toJson and the fallbacks in fromMap must be
 * changed together. Dates are written as local wall time without a zone, and parseDateTime reads
 * such texts back the same way.
 */
#include "features/offers/models/offer_json.h"

#include "platform/cloud/cloud_timestamp.h"
#include "platform/errors/format_error.h"

namespace quorvalin {

namespace {

// Only builds the error; the caller throws it. The second argument completes the sentence, so
// "city" with "a text" gives: Offer field "city" is not a text.
FormatError offerJsonKindError(const QString &key, const char *expected)
{
    return FormatError(QStringLiteral("Offer field \"%1\" is not %2.").arg(key, QLatin1String(expected)));
}

FormatError offerJsonMissing(const QString &key)
{
    return FormatError(QStringLiteral("Offer field \"%1\" is missing.").arg(key));
}

// Null is absence, as the stored forms of other clients write it.
const CloudValue *offerJsonFind(const CloudMap &map, const QString &key)
{
    // The helpers below look values up through this function, so none of them has to tell a null
    // from a missing key.
    const CloudValue *value = map.find(key);
    return value && !value->isNull() ? value : nullptr;
}

// Absence and a wrong type are kept apart: a missing key gives nullopt, while a number under the
// key throws. An empty text counts as present.
std::optional<QString> offerJsonOptionalText(const CloudMap &map, const QString &key)
{
    const CloudValue *value = offerJsonFind(map, key);
    if (!value)
        return std::nullopt;
    if (!value->isText())
        throw offerJsonKindError(key, "a text");
    return value->toText();
}

// For required texts. Only absence fails; an empty text is returned as it is.
QString offerJsonText(const CloudMap &map, const QString &key)
{
    std::optional<QString> text = offerJsonOptionalText(map, key);
    if (!text)
        throw offerJsonMissing(key);
    return *text;
}

std::optional<bool> offerJsonOptionalFlag(const CloudMap &map, const QString &key)
{
    const CloudValue *value = offerJsonFind(map, key);
    if (!value)
        return std::nullopt;
    if (!value->isBool())
        throw offerJsonKindError(key, "a boolean");
    return value->toBool();
}

// An absent fallback marks the field as required; offerJsonReal and offerJsonInteger follow the
// same convention. The fallback covers a missing or null value only, so a text under "isRevision"
// throws even though that field has a default.
bool offerJsonFlag(const CloudMap &map, const QString &key, std::optional<bool> fallback)
{
    const std::optional<bool> flag = offerJsonOptionalFlag(map, key);
    if (flag)
        return *flag;
    if (!fallback)
        throw offerJsonMissing(key);
    return *fallback;
}

// Reals accept any number.
std::optional<double> offerJsonOptionalReal(const CloudMap &map, const QString &key)
{
    const CloudValue *value = offerJsonFind(map, key);
    if (!value)
        return std::nullopt;
    if (!value->isNumber())
        throw offerJsonKindError(key, "a number");
    return value->toDouble();
}

double offerJsonReal(const CloudMap &map, const QString &key, std::optional<double> fallback)
{
    const std::optional<double> real = offerJsonOptionalReal(map, key);
    if (real)
        return *real;
    if (!fallback)
        throw offerJsonMissing(key);
    return *fallback;
}

// Integers accept integers only: 2.0 is a real.
std::int64_t offerJsonInteger(const CloudMap &map, const QString &key, std::optional<std::int64_t> fallback)
{
    const CloudValue *value = offerJsonFind(map, key);
    if (!value) {
        if (!fallback)
            throw offerJsonMissing(key);
        return *fallback;
    }
    if (!value->isInteger())
        throw offerJsonKindError(key, "an integer");
    return value->toInteger();
}

// Read only from a non-empty text that reads as a date; anything else is absent.
std::optional<QDateTime> offerJsonOptionalDate(const CloudMap &map, const QString &key)
{
    const CloudValue *value = offerJsonFind(map, key);
    // More lenient than the text, flag and number helpers: a wrong type gives absence, not an
    // error, so a bad edit or archive stamp does not make the whole offer unreadable.
    if (!value || !value->isText() || value->toText().isEmpty())
        return std::nullopt;
    return OfferJson::parseDateTime(value->toText());
}

// The text entries of a list, in order; anything but a list is empty.
QStringList offerJsonTextList(const CloudMap &map, const QString &key)
{
    QStringList texts;
    const CloudValue *value = offerJsonFind(map, key);
    if (!value || !value->isArray())
        return texts;
    for (const CloudValue &element : value->toArray()) {
        // Entries of other types are skipped without an error: ["u1", 5, "u2"] gives "u1" and
        // "u2". Empty texts are kept.
        if (element.isText())
            texts.append(element.toText());
    }
    return texts;
}

std::optional<ResolvedThicknessSnapshot> offerJsonSnapshot(const CloudMap &map)
{
    const CloudValue *value = offerJsonFind(map, QStringLiteral("thicknessSnapshot"));
    if (!value)
        return std::nullopt;
    // The type is not checked here; whatever is stored goes as JSON to the snapshot's own parser,
    // and its result is returned unchanged.
    return ResolvedThicknessSnapshot::tryParse(value->toJson());
}

// The offset of local time from UTC at that instant, in seconds.
qint64 offerJsonLocalOffsetSeconds(qint64 microsecondsSinceEpoch)
{
    // Integer division rounds towards zero, which is a millisecond too late for instants before
    // 1970. The correction rounds down instead: -1500 microseconds gives -1 with remainder -500,
    // and so -2 milliseconds.
    qint64 millis = microsecondsSinceEpoch / 1000;
    if (microsecondsSinceEpoch % 1000 < 0)
        --millis;
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime).offsetFromUtc();
}

} // namespace

QString OfferJson::formatLocalDateTime(qint64 microsecondsSinceEpoch)
{
    // Shifting the instant by the offset makes the UTC formatter below print local wall time. At
    // UTC+3 the offset is 10800 seconds, so 09:00 UTC is printed as 12:00. The offset is taken at
    // the instant itself, since it can change with daylight saving.
    const qint64 wall = microsecondsSinceEpoch + offerJsonLocalOffsetSeconds(microsecondsSinceEpoch) * 1000000;
    // "YYYY-MM-DDTHH:MM:SS.ffffffZ" of the wall time: drop the zone, and the microseconds when
    // they are zero.
    QString text = CloudTimestamp(wall).toIso8601();
    // The zone letter has to go first, or the test for trailing zeros would never match.
    // "12:00:00.120000Z" becomes "12:00:00.120", while "12:00:00.123456Z" keeps its six digits.
    text.chop(1);
    if (text.endsWith(QLatin1String("000")))
        text.chop(3);
    return text;
}

// QDateTime holds milliseconds, so the last three digits are zero here and the text ends with a
// three-digit fraction.
QString OfferJson::formatLocalDateTime(const QDateTime &dateTime)
{
    return formatLocalDateTime(dateTime.toMSecsSinceEpoch() * 1000);
}

std::optional<QDateTime> OfferJson::parseDateTime(const QString &text)
{
    const std::optional<CloudTimestamp> read = CloudTimestamp::fromIso8601(text);
    if (!read)
        return std::nullopt;
    // What follows the seconds (and their fraction) is a zone, when anything does.
    const QString trimmed = text.trimmed();
    bool zoned = false;
    // "YYYY-MM-DDTHH:MM:SS" takes up indexes 0 to 18, so the search starts right after the
    // seconds. Starting earlier would take the hyphens of the date for a negative offset.
    for (int i = 19; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c == QLatin1Char('Z') || c == QLatin1Char('z') || c == QLatin1Char('+') || c == QLatin1Char('-')) {
            zoned = true;
            break;
        }
    }
    const QDateTime instant = read->toDateTime();
    // A zoned text names an instant, which is converted; an unzoned one names a wall time, which
    // is kept. At UTC+3, "2024-05-01T10:00:00Z" gives 13:00 local, and the same text without the Z
    // gives 10:00 local.
    if (zoned)
        return instant.toLocalTime();
    // Read as UTC above: the same wall time, in local time.
    return QDateTime(instant.date(), instant.time(), Qt::LocalTime);
}

// The ordered JSON type keeps insertion order, so the order of the assignments below is the order
// of the keys in the output.
nlohmann::ordered_json OfferJson::toJson(const Offer &offer)
{
    const Offer::Fields &f = offer.fields();
    // The JSON library expects UTF-8, which is what toStdString produces from a QString.
    const auto text = [](const QString &value) { return value.toStdString(); };
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["id"] = text(f.id);
    map["offerNumber"] = text(f.offerNumber);
    map["customerTitle"] = text(f.customerTitle);
    map["city"] = text(f.city);
    map["contactName"] = text(f.contactName);
    map["contactPhone"] = text(f.contactPhone);
    map["currency"] = text(f.currency);
    map["isVatFree"] = f.isVatFree;
    map["priceExclVat"] = f.priceExclVat;
    map["priceInclVat"] = f.priceInclVat;
    map["date"] = text(formatLocalDateTime(f.date));
    // fromMap recognises a module record by the presence of "aFull" alone, so that key may be
    // written only in this branch.
    if (f.hasModuleConfiguration) {
        map["aFull"] = f.aFull;
        map["aHalf"] = f.aHalf;
        map["bFull"] = f.bFull;
        map["bHalf"] = f.bHalf;
        map["hFull"] = f.hFull;
        map["hHalf"] = f.hHalf;
    } else {
        // Module counts would make it a module record with zero counts: the old form keeps
        // its outer size instead.
        if (f.length)
            map["length"] = *f.length;
        if (f.width)
            map["width"] = *f.width;
        if (f.height)
            map["height"] = *f.height;
    }
    map["isStainless"] = f.isStainless;
    map["isOfficial"] = f.isOfficial;
    map["volume"] = f.volume;
    map["material"] = text(f.material);
    if (f.thicknessSnapshot)
        map["thicknessSnapshot"] = f.thicknessSnapshot->toJson();
    if (f.createdByUserId)
        map["createdByUserId"] = text(*f.createdByUserId);
    map["quantity"] = f.quantity;
    map["isShippingExcluded"] = f.isShippingExcluded;
    map["isAssemblyExcluded"] = f.isAssemblyExcluded;
    // Left out when empty, because fromMap turns a missing note into an empty text.
    if (!f.specialNotes.isEmpty())
        map["specialNotes"] = text(f.specialNotes);
    map["paymentType"] = text(f.paymentType);
    // Tested against zero, not for being positive, because an adjustment may also be negative:
    // -2.5 is stored. The discounts, margin and extra amounts below are stored only above zero and
    // otherwise read back as 0.
    if (f.paymentTypeAdjustmentPercent != 0)
        map["paymentTypeAdjustmentPercent"] = f.paymentTypeAdjustmentPercent;
    if (f.exchangeRate)
        map["exchangeRate"] = *f.exchangeRate;
    if (f.discountPercent > 0)
        map["discountPercent"] = f.discountPercent;
    if (f.discountAmountInclVat > 0)
        map["discountAmountInclVat"] = f.discountAmountInclVat;
    if (f.additionalMarginPercent > 0)
        map["additionalMarginPercent"] = f.additionalMarginPercent;
    if (f.additionalAmountInclVat > 0)
        map["additionalAmountInclVat"] = f.additionalAmountInclVat;
    if (f.isRevision)
        map["isRevision"] = true;
    // A missing number reads as 1, so 1 is left out and 2 is the first number written.
    if (f.revisionNumber > 1)
        map["revisionNumber"] = f.revisionNumber;
    if (f.rootOfferId)
        map["rootOfferId"] = text(*f.rootOfferId);
    if (f.parentOfferId)
        map["parentOfferId"] = text(*f.parentOfferId);
    if (f.linkedOrderId)
        map["linkedOrderId"] = text(*f.linkedOrderId);
    if (f.revisionOperationalCostInclVat > 0)
        map["revisionOperationalCostInclVat"] = f.revisionOperationalCostInclVat;
    if (f.revisionOperationalCostBearer)
        map["revisionOperationalCostBearer"] = text(*f.revisionOperationalCostBearer);
    if (!f.visibleToUserIds.isEmpty()) {
        nlohmann::ordered_json ids = nlohmann::ordered_json::array();
        for (const QString &id : f.visibleToUserIds)
            ids.push_back(text(id));
        map["visibleToUserIds"] = std::move(ids);
    }
    if (f.lastEditedAt)
        map["lastEditedAt"] = text(formatLocalDateTime(*f.lastEditedAt));
    if (f.lastEditedByUserId)
        map["lastEditedByUserId"] = text(*f.lastEditedByUserId);
    // A reason that is present but empty is dropped, and so reads back as absent.
    if (f.lastEditReason && !f.lastEditReason->isEmpty())
        map["lastEditReason"] = text(*f.lastEditReason);
    if (f.archiveEmailSentAt)
        map["archiveEmailSentAt"] = text(formatLocalDateTime(*f.archiveEmailSentAt));
    return map;
}

// The first missing required field or wrongly typed value throws, so a caller gets a complete
// offer or none. Unknown keys are ignored.
Offer OfferJson::fromMap(const CloudMap &map)
{
    Offer::Fields f;
    f.id = offerJsonText(map, QStringLiteral("id"));
    // Needs the id read just before: a record without a number takes its id as the number. A
    // stored empty number is kept, since only absence triggers the fallback.
    f.offerNumber = offerJsonOptionalText(map, QStringLiteral("offerNumber")).value_or(f.id);
    f.isRevision = offerJsonFlag(map, QStringLiteral("isRevision"), false);
    f.revisionNumber = offerJsonInteger(map, QStringLiteral("revisionNumber"), 1);
    f.rootOfferId = offerJsonOptionalText(map, QStringLiteral("rootOfferId"));
    f.parentOfferId = offerJsonOptionalText(map, QStringLiteral("parentOfferId"));
    f.linkedOrderId = offerJsonOptionalText(map, QStringLiteral("linkedOrderId"));
    // The key decides the form, whatever it holds.
    if (map.contains(QStringLiteral("aFull"))) {
        // A null "aFull" still selects this form and then fails here as missing. The three full
        // counts are required, while a missing half count reads as 0.
        f.aFull = offerJsonInteger(map, QStringLiteral("aFull"), std::nullopt);
        f.aHalf = offerJsonInteger(map, QStringLiteral("aHalf"), 0);
        f.bFull = offerJsonInteger(map, QStringLiteral("bFull"), std::nullopt);
        f.bHalf = offerJsonInteger(map, QStringLiteral("bHalf"), 0);
        f.hFull = offerJsonInteger(map, QStringLiteral("hFull"), std::nullopt);
        f.hHalf = offerJsonInteger(map, QStringLiteral("hHalf"), 0);
        f.isStainless = offerJsonFlag(map, QStringLiteral("isStainless"), false);
        f.isOfficial = offerJsonFlag(map, QStringLiteral("isOfficial"), false);
        f.hasModuleConfiguration = true;
    } else {
        f.hasModuleConfiguration = false;
        // Each outer size is optional by itself, so an old record may have a length and no height.
        f.length = offerJsonOptionalReal(map, QStringLiteral("length"));
        f.width = offerJsonOptionalReal(map, QStringLiteral("width"));
        f.height = offerJsonOptionalReal(map, QStringLiteral("height"));
    }
    f.customerTitle = offerJsonText(map, QStringLiteral("customerTitle"));
    f.city = offerJsonText(map, QStringLiteral("city"));
    f.contactName = offerJsonText(map, QStringLiteral("contactName"));
    f.contactPhone = offerJsonText(map, QStringLiteral("contactPhone"));
    f.currency = offerJsonText(map, QStringLiteral("currency"));
    f.isVatFree = offerJsonFlag(map, QStringLiteral("isVatFree"), std::nullopt);
    f.priceExclVat = offerJsonReal(map, QStringLiteral("priceExclVat"), std::nullopt);
    f.priceInclVat = offerJsonReal(map, QStringLiteral("priceInclVat"), std::nullopt);
    // Stricter than the edit and archive dates: a missing date, another type or an unreadable text
    // each throws, because an offer cannot exist without its date.
    const std::optional<QDateTime> date = parseDateTime(offerJsonText(map, QStringLiteral("date")));
    if (!date)
        throw FormatError(QStringLiteral("Offer field \"date\" is not a date."));
    f.date = *date;
    f.volume = offerJsonReal(map, QStringLiteral("volume"), std::nullopt);
    f.material = offerJsonText(map, QStringLiteral("material"));
    f.createdByUserId = offerJsonOptionalText(map, QStringLiteral("createdByUserId"));
    f.quantity = offerJsonInteger(map, QStringLiteral("quantity"), 1);
    f.isShippingExcluded = offerJsonFlag(map, QStringLiteral("isShippingExcluded"), false);
    f.isAssemblyExcluded = offerJsonFlag(map, QStringLiteral("isAssemblyExcluded"), false);
    f.specialNotes = offerJsonOptionalText(map, QStringLiteral("specialNotes")).value_or(QString());
    f.paymentType = offerJsonOptionalText(map, QStringLiteral("paymentType")).value_or(Offer::defaultPaymentType);
    // The zero defaults here and below match the amounts that toJson leaves out.
    f.paymentTypeAdjustmentPercent = offerJsonReal(map, QStringLiteral("paymentTypeAdjustmentPercent"), 0.0);
    f.exchangeRate = offerJsonOptionalReal(map, QStringLiteral("exchangeRate"));
    f.discountPercent = offerJsonReal(map, QStringLiteral("discountPercent"), 0.0);
    f.discountAmountInclVat = offerJsonReal(map, QStringLiteral("discountAmountInclVat"), 0.0);
    f.additionalMarginPercent = offerJsonReal(map, QStringLiteral("additionalMarginPercent"), 0.0);
    f.additionalAmountInclVat = offerJsonReal(map, QStringLiteral("additionalAmountInclVat"), 0.0);
    f.revisionOperationalCostInclVat = offerJsonReal(map, QStringLiteral("revisionOperationalCostInclVat"), 0.0);
    f.revisionOperationalCostBearer = offerJsonOptionalText(map, QStringLiteral("revisionOperationalCostBearer"));
    f.visibleToUserIds = offerJsonTextList(map, QStringLiteral("visibleToUserIds"));
    // An unreadable stamp becomes absent here, and a later toJson then leaves the key out.
    f.lastEditedAt = offerJsonOptionalDate(map, QStringLiteral("lastEditedAt"));
    f.lastEditedByUserId = offerJsonOptionalText(map, QStringLiteral("lastEditedByUserId"));
    f.lastEditReason = offerJsonOptionalText(map, QStringLiteral("lastEditReason"));
    f.archiveEmailSentAt = offerJsonOptionalDate(map, QStringLiteral("archiveEmailSentAt"));
    f.thicknessSnapshot = offerJsonSnapshot(map);
    return Offer(std::move(f));
}

Offer OfferJson::fromJson(const nlohmann::ordered_json &json)
{
    // A list, a text or a null at the top level fails here with a FormatError, before the
    // conversion to a CloudMap. After that, both entry points share the field rules of fromMap.
    if (!json.is_object())
        throw FormatError(QStringLiteral("A stored offer is not a map."));
    return fromMap(CloudMap::fromJson(json));
}

} // namespace quorvalin
