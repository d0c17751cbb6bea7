/*
 * Turns a stored cloud document into a layout record and a record back into the map that creates
 * its document. Reading goes through three typed readers that give a default for an absent or null
 * field and throw for a wrong type, while the two dates are read leniently. Writing starts from
 * the layout fields and adds times, author and schema version. The layout key is computed from the
 * six layout values alone, apart from the id a record carries.
 */
#include "features/calculator/models/configurator_template.h"

#include "platform/cloud/cloud_timestamp.h"
#include "platform/errors/type_error.h"

namespace quorvalin {

namespace {

TypeError templateFieldError(const QString &key, const char *expected)
{
    return TypeError(QStringLiteral("configurator template field \"%1\" is not %2").arg(key, QLatin1String(expected)));
}

// Absent and null fields both read as empty text, so a document without the field still loads;
// only a present value of another type throws. The count and flag readers follow the same rule
// with 0 and false.
QString templateReadText(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return {};
    if (!value->isText())
        throw templateFieldError(key, "a text");
    return value->toText();
}

int templateReadCount(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return 0;
    if (!value->isNumber())
        throw templateFieldError(key, "a number");
    // Doubles are truncated toward zero, as the stored count 2.9 reads 2.
    return int(value->toInteger());
}

bool templateReadFlag(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return false;
    if (!value->isBool())
        throw templateFieldError(key, "a boolean");
    return value->toBool();
}

} // namespace

// The underscores keep neighbouring numbers apart, and counts are not padded: 12 full with a half,
// 3 full and 2 layers give "a12_1_b3_0_h2_0". Stored documents are found by this text, so a
// changed format no longer matches their ids.
QString ConfiguratorTemplate::geometryId(int aFull, bool aHalf, int bFull, bool bHalf, int hFull, bool hHalf)
{
    const auto digit = [](bool half) { return half ? QLatin1Char('1') : QLatin1Char('0'); };
    // The six texts go into one arg call, which fills all places in a single pass; that overload
    // takes strings, hence the QString around each digit.
    return QStringLiteral("a%1_%2_b%3_%4_h%5_%6")
        .arg(QString::number(aFull), QString(digit(aHalf)), QString::number(bFull), QString(digit(bHalf)), QString::number(hFull),
             QString(digit(hHalf)));
}

QString ConfiguratorTemplate::geometryIdValue() const
{
    return geometryId(aFull(), aHalf(), bFull(), bHalf(), hFull(), hHalf());
}

// A replaced layout value does not touch the id, so id() can differ from geometryIdValue() on the
// copy. An empty description that is set does replace the old one, because only an unset member
// falls back.
ConfiguratorTemplate ConfiguratorTemplate::copyWith(const Changes &changes) const
{
    Fields fields = m_fields;
    fields.aFull = changes.aFull.value_or(fields.aFull);
    fields.aHalf = changes.aHalf.value_or(fields.aHalf);
    fields.bFull = changes.bFull.value_or(fields.bFull);
    fields.bHalf = changes.bHalf.value_or(fields.bHalf);
    fields.description = changes.description.value_or(fields.description);
    fields.hFull = changes.hFull.value_or(fields.hFull);
    fields.hHalf = changes.hHalf.value_or(fields.hHalf);
    return ConfiguratorTemplate(std::move(fields));
}

std::optional<QDateTime> ConfiguratorTemplate::readDateTime(const CloudValue *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isTimestamp())
        return value->toTimestamp().toDateTime();
    // Anything else is read as its text.
    const QString text = value->isText() ? value->toText() : value->toVariant().toString();
    // Text that does not parse gives no date instead of throwing, so one bad date does not stop
    // the whole record from loading.
    const std::optional<CloudTimestamp> parsed = CloudTimestamp::fromIso8601(text.trimmed());
    if (!parsed)
        return std::nullopt;
    return parsed->toDateTime();
}

ConfiguratorTemplate ConfiguratorTemplate::fromFirestore(const CloudMap &data, const QString &id)
{
    Fields fields;
    // The id is taken as passed in and is not compared with the key of the layout read below.
    fields.id = id;
    fields.description = templateReadText(data, QStringLiteral("description"));
    fields.aFull = templateReadCount(data, QStringLiteral("aFull"));
    fields.aHalf = templateReadFlag(data, QStringLiteral("aHalf"));
    fields.bFull = templateReadCount(data, QStringLiteral("bFull"));
    fields.bHalf = templateReadFlag(data, QStringLiteral("bHalf"));
    fields.hFull = templateReadCount(data, QStringLiteral("hFull"));
    fields.hHalf = templateReadFlag(data, QStringLiteral("hHalf"));
    fields.createdAt = readDateTime(data.find(QStringLiteral("createdAt")));
    fields.updatedAt = readDateTime(data.find(QStringLiteral("updatedAt")));
    fields.createdBy = templateReadText(data, QStringLiteral("createdBy"));
    fields.updatedBy = templateReadText(data, QStringLiteral("updatedBy"));
    return ConfiguratorTemplate(std::move(fields));
}

CloudMap ConfiguratorTemplate::geometryFields() const
{
    // The keys must stay the same as those fromFirestore reads. Trimming here stores the text that
    // isDescriptionWithin measures.
    return CloudMap{{QStringLiteral("description"), description().trimmed()},
                    {QStringLiteral("aFull"), qint64(aFull())},
                    {QStringLiteral("aHalf"), aHalf()},
                    {QStringLiteral("bFull"), qint64(bFull())},
                    {QStringLiteral("bHalf"), bHalf()},
                    {QStringLiteral("hFull"), qint64(hFull())},
                    {QStringLiteral("hHalf"), hHalf()}};
}

CloudMap ConfiguratorTemplate::toCreateFirestore(const QString &userId) const
{
    CloudMap map = geometryFields();
    // These are placeholders the server replaces with its own time on writing, so the record's own
    // dates and authors are not used here.
    map.insert(QStringLiteral("createdAt"), CloudValue::serverTimestamp());
    map.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    map.insert(QStringLiteral("createdBy"), userId);
    map.insert(QStringLiteral("updatedBy"), userId);
    map.insert(QStringLiteral("schemaVersion"), qint64(1));
    return map;
}

} // namespace quorvalin
