/*
 * Implements a value that holds one of several types, with conversions to and from QVariant and
 * JSON and one ordering across the types. The accessors don't fail on a wrong type but return an
 * empty or zero default, so callers that care must check the type first. Arrays, maps and
 * sentinels sit behind shared pointers to const data, which lets comparisons stop early when both
 * sides share storage. Sentinels are markers for write operations such as an increment; they have
 * no plain data form and turn into an invalid variant or a JSON null. Nested values are handled by
 * recursion.
 */
#include "platform/cloud/cloud_value.h"

#include "platform/cloud/cloud_map.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

// toArray() returns a reference even for other types, so the fallback needs an object that
// outlives the call.
const CloudArray &emptyArray()
{
    static const CloudArray empty;
    return empty;
}

const CloudMap &emptyMap()
{
    static const CloudMap empty;
    return empty;
}

int compareNumbers(const CloudValue &a, const CloudValue &b)
{
    // Two integers are compared without a detour through floating point.
    if (a.isInteger() && b.isInteger())
        return a.toInteger() < b.toInteger() ? -1 : (a.toInteger() > b.toInteger() ? 1 : 0);
    const bool aNan = a.isDouble() && std::isnan(a.toDouble());
    const bool bNan = b.isDouble() && std::isnan(b.toDouble());
    // NaN compares false with everything under <, which would make it seem equal to every number.
    // Here it equals itself and comes before all other numbers, so sorting keeps a consistent
    // order.
    if (aNan || bNan)
        return aNan == bNan ? 0 : (aNan ? -1 : 1);
    // long double holds every 64-bit integer exactly, so mixed comparisons are exact.
    const long double x = a.isInteger() ? (long double)a.toInteger() : (long double)a.toDouble();
    const long double y = b.isInteger() ? (long double)b.toInteger() : (long double)b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Needs nothing but operator< on the type and gives exactly -1, 0 or 1.
template <typename T> int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Sorts pointers to the entries and copies no values. The result is valid only as long as the map
// exists unchanged.
std::vector<const CloudMap::Entry *> entriesByKey(const CloudMap &map)
{
    std::vector<const CloudMap::Entry *> sorted;
    sorted.reserve(size_t(map.size()));
    for (const CloudMap::Entry &entry : map)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const CloudMap::Entry *a, const CloudMap::Entry *b) { return a->first < b->first; });
    return sorted;
}

} // namespace

CloudValue::CloudValue(CloudArray value) : m_value(std::make_shared<const CloudArray>(std::move(value))) {}
CloudValue::CloudValue(CloudMap value) : m_value(std::make_shared<const CloudMap>(std::move(value))) {}

// The marker contains no time; it merely says that one is to be filled in.
CloudValue CloudValue::serverTimestamp()
{
    CloudValue value;
    value.m_value = std::make_shared<const Sentinel>(Sentinel{Sentinel::Kind::ServerTimestamp, nullptr, {}});
    return value;
}

CloudValue CloudValue::deleteField()
{
    CloudValue value;
    value.m_value = std::make_shared<const Sentinel>(Sentinel{Sentinel::Kind::DeleteField, nullptr, {}});
    return value;
}

// The amount is kept as a value of its own, so it can be an integer or a double.
CloudValue CloudValue::increment(const CloudValue &by)
{
    CloudValue value;
    value.m_value = std::make_shared<const Sentinel>(
        Sentinel{Sentinel::Kind::Increment, std::make_shared<const CloudValue>(by), {}});
    return value;
}

CloudValue CloudValue::arrayUnion(CloudArray elements)
{
    CloudValue value;
    value.m_value = std::make_shared<const Sentinel>(Sentinel{Sentinel::Kind::ArrayUnion, nullptr, std::move(elements)});
    return value;
}

CloudValue CloudValue::arrayRemove(CloudArray elements)
{
    CloudValue value;
    value.m_value = std::make_shared<const Sentinel>(Sentinel{Sentinel::Kind::ArrayRemove, nullptr, std::move(elements)});
    return value;
}

// Searches nested arrays and maps too, so a marker deep inside a value is found; the search stops
// at the first one.
bool CloudValue::containsSentinel() const
{
    switch (type()) {
    case CloudValueType::Sentinel:
        return true;
    case CloudValueType::Array:
        return std::any_of(toArray().begin(), toArray().end(), [](const CloudValue &v) { return v.containsSentinel(); });
    case CloudValueType::Map:
        return std::any_of(toMap().begin(), toMap().end(), [](const auto &e) { return e.second.containsSentinel(); });
    default:
        return false;
    }
}

// There is no truthiness conversion: the integer 1 gives false.
bool CloudValue::toBool() const
{
    const bool *value = std::get_if<bool>(&m_value);
    return value && *value;
}

qint64 CloudValue::toInteger() const
{
    if (const qint64 *value = std::get_if<qint64>(&m_value))
        return *value;
    // Doubles lose their fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN and the
    // infinities give 0.
    if (const double *value = std::get_if<double>(&m_value))
        return std::isfinite(*value) ? qint64(*value) : 0;
    return 0;
}

double CloudValue::toDouble() const
{
    if (const double *value = std::get_if<double>(&m_value))
        return *value;
    // Integers beyond 2^53 may be rounded here, which is why compareNumbers() does not use this
    // for them.
    if (const qint64 *value = std::get_if<qint64>(&m_value))
        return double(*value);
    return 0.0;
}

// Another type and an empty text give equal results, so the type has to be checked where the
// difference matters.
QString CloudValue::toText() const
{
    const QString *value = std::get_if<QString>(&m_value);
    return value ? *value : QString();
}

CloudTimestamp CloudValue::toTimestamp() const
{
    const CloudTimestamp *value = std::get_if<CloudTimestamp>(&m_value);
    return value ? *value : CloudTimestamp();
}

QByteArray CloudValue::toBytes() const
{
    const QByteArray *value = std::get_if<QByteArray>(&m_value);
    return value ? *value : QByteArray();
}

// The reference points into the shared array and must not be used after the last value holding
// that array is gone.
const CloudArray &CloudValue::toArray() const
{
    const auto *value = std::get_if<std::shared_ptr<const CloudArray>>(&m_value);
    return value ? **value : emptyArray();
}

const CloudMap &CloudValue::toMap() const
{
    const auto *value = std::get_if<std::shared_ptr<const CloudMap>>(&m_value);
    return value ? **value : emptyMap();
}

// The null pointer is how callers recognise that the value is not a marker.
const CloudValue::Sentinel *CloudValue::sentinel() const
{
    const auto *value = std::get_if<std::shared_ptr<const Sentinel>>(&m_value);
    return value ? value->get() : nullptr;
}

// The rank of a type among the others. Integer and Double share one rank, so that 1 and 1.0 meet
// in a numeric comparison instead of being ordered by type.
int CloudValue::typeOrder() const
{
    switch (type()) {
    case CloudValueType::Null: return 0;
    case CloudValueType::Boolean: return 1;
    case CloudValueType::Integer:
    case CloudValueType::Double: return 2;
    case CloudValueType::Timestamp: return 3;
    case CloudValueType::Text: return 4;
    case CloudValueType::Bytes: return 5;
    case CloudValueType::Array: return 6;
    case CloudValueType::Map: return 7;
    case CloudValueType::Sentinel: return 8;
    }
    return 8;
}

int CloudValue::compare(const CloudValue &a, const CloudValue &b)
{
    const int orderA = a.typeOrder();
    const int orderB = b.typeOrder();
    // Different ranks decide without looking at the contents: the text "1" (rank 4) comes after
    // the number 2 (rank 2).
    if (orderA != orderB)
        return orderA < orderB ? -1 : 1;
    switch (a.type()) {
    case CloudValueType::Null:
        return 0;
    case CloudValueType::Boolean:
        return threeWay(a.toBool(), b.toBool());
    case CloudValueType::Integer:
    case CloudValueType::Double:
        // Equal ranks still allow an integer on one side and a double on the other, which
        // compareNumbers() handles.
        return compareNumbers(a, b);
    case CloudValueType::Timestamp:
        return threeWay(a.toTimestamp(), b.toTimestamp());
    case CloudValueType::Text: {
        // Equal ranks guarantee that both sides hold text, so the pointers are not null. The
        // comparison is case-sensitive and goes by UTF-16 code units, not by the user's language.
        const int c = QString::compare(*std::get_if<QString>(&a.m_value), *std::get_if<QString>(&b.m_value));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case CloudValueType::Bytes:
        return threeWay(a.toBytes(), b.toBytes());
    case CloudValueType::Array: {
        const CloudArray &x = a.toArray();
        const CloudArray &y = b.toArray();
        // The first differing element decides, and length counts only when one array is the
        // beginning of the other: [1, 9] comes before [2], and [1] before [1, 9].
        for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
            if (const int c = compare(x[i], y[i]))
                return c;
        }
        return threeWay(x.size(), y.size());
    }
    case CloudValueType::Map: {
        // Maps compare by their entries in key order, then by size.
        if (&a.toMap() == &b.toMap())
            return 0;
        // Key order makes the result independent of the order in which entries are stored: {a:1,
        // b:2} and {b:2, a:1} compare as equal.
        const std::vector<const CloudMap::Entry *> x = entriesByKey(a.toMap());
        const std::vector<const CloudMap::Entry *> y = entriesByKey(b.toMap());
        for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
            // The key is compared before its value, so {a:2} comes before {b:1}.
            if (const int c = QString::compare(x[i]->first, y[i]->first))
                return c < 0 ? -1 : 1;
            if (const int c = compare(x[i]->second, y[i]->second))
                return c;
        }
        return threeWay(x.size(), y.size());
    }
    case CloudValueType::Sentinel:
        // Markers are compared by identity and not by content: the results of two
        // serverTimestamp() calls are unequal.
        return a.sentinel() == b.sentinel() ? 0 : threeWay(a.sentinel(), b.sentinel());
    }
    return 0;
}

// The same answer as compare() == 0, without putting map keys in order: a lookup per key.
bool operator==(const CloudValue &a, const CloudValue &b)
{
    if (a.isMap() && b.isMap()) {
        const CloudMap &x = a.toMap();
        const CloudMap &y = b.toMap();
        if (&x == &y)
            return true;
        // With equal sizes and unique keys, finding each entry of x in y is enough; no second pass
        // from y to x is needed.
        if (x.size() != y.size())
            return false;
        for (const CloudMap::Entry &entry : x) {
            const CloudValue *other = y.find(entry.first);
            if (!other || !(*other == entry.second))
                return false;
        }
        return true;
    }
    if (a.isArray() && b.isArray()) {
        const CloudArray &x = a.toArray();
        const CloudArray &y = b.toArray();
        // The form of std::equal with both end iterators answers false for different lengths and
        // does not read past the shorter array.
        return &x == &y || std::equal(x.begin(), x.end(), y.begin(), y.end());
    }
    // Scalars and mixed types end up here, so the integer 1 equals the double 1.0, and a map never
    // equals an array.
    return CloudValue::compare(a, b) == 0;
}

// The way back through fromVariant() is not exact for every type.
QVariant CloudValue::toVariant() const
{
    switch (type()) {
    case CloudValueType::Null: return QVariant::fromValue(nullptr);
    case CloudValueType::Boolean: return toBool();
    case CloudValueType::Integer: return toInteger();
    case CloudValueType::Double: return toDouble();
    case CloudValueType::Text: return toText();
    // QDateTime holds milliseconds, so the microsecond digits are lost, rounded down.
    case CloudValueType::Timestamp: return toTimestamp().toDateTime();
    case CloudValueType::Bytes: return toBytes();
    case CloudValueType::Array: {
        QVariantList list;
        list.reserve(qsizetype(toArray().size()));
        for (const CloudValue &element : toArray())
            list.append(element.toVariant());
        return list;
    }
    case CloudValueType::Map: return toMap().toVariantMap();
    case CloudValueType::Sentinel: return {};
    }
    return {};
}

CloudValue CloudValue::fromVariant(const QVariant &value)
{
    // Invalid and null variants both become a default-constructed value, and so does what
    // toVariant() returns for a marker.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    case QMetaType::QString: return value.toString();
    case QMetaType::QDateTime: return CloudTimestamp::fromDateTime(value.toDateTime());
    case QMetaType::QByteArray: return value.toByteArray();
    case QMetaType::QVariantList:
    // toList() turns a string list into variants as well, so both kinds share the recursion.
    case QMetaType::QStringList: {
        CloudArray array;
        for (const QVariant &element : value.toList())
            array.push_back(fromVariant(element));
        return array;
    }
    case QMetaType::QVariantMap: return CloudMap::fromVariantMap(value.toMap());
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        // The detour through QVariantMap hands the entries on in key order instead of the
        // arbitrary order of the hash.
        QVariantMap map;
        for (auto it = hash.begin(); it != hash.end(); ++it)
            map.insert(it.key(), it.value());
        return CloudMap::fromVariantMap(map);
    }
    default:
        // Other list-like types are rewrapped as a QVariantList, which the recursive call handles
        // in its own case above, so this does not repeat. Strings are excluded to remain text.
        if (value.canConvert<QVariantList>() && value.metaType().id() != QMetaType::QString)
            return fromVariant(QVariant(value.toList()));
        // The last resort is the text form, which is empty for types that Qt cannot convert to a
        // string.
        return value.toString();
    }
}

// JSON has no type for timestamps or bytes, so they become ISO-8601 and base64 strings. fromJson()
// reads both back as plain text; whoever needs the original type has to restore it.
nlohmann::ordered_json CloudValue::toJson() const
{
    switch (type()) {
    case CloudValueType::Null: return nullptr;
    case CloudValueType::Boolean: return toBool();
    case CloudValueType::Integer: return toInteger();
    case CloudValueType::Double: return toDouble();
    case CloudValueType::Text: return toText().toStdString();
    case CloudValueType::Timestamp: return toTimestamp().toIso8601().toStdString();
    case CloudValueType::Bytes: return toBytes().toBase64().toStdString();
    case CloudValueType::Array: {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const CloudValue &element : toArray())
            array.push_back(element.toJson());
        return array;
    }
    case CloudValueType::Map: return toMap().toJson();
    // Indistinguishable from a real null in the output, so markers have to be resolved before a
    // value is written this way.
    case CloudValueType::Sentinel: return nullptr;
    }
    return nullptr;
}

CloudValue CloudValue::fromJson(const nlohmann::ordered_json &json)
{
    switch (json.type()) {
    case nlohmann::ordered_json::value_t::boolean: return json.get<bool>();
    case nlohmann::ordered_json::value_t::number_integer: return qint64(json.get<std::int64_t>());
    // The parser stores non-negative integers as unsigned, so an ordinary 5 arrives here and
    // becomes a qint64.
    case nlohmann::ordered_json::value_t::number_unsigned: {
        const auto value = json.get<std::uint64_t>();
        // 9223372036854775807 is the last number kept as an integer; from 9223372036854775808 on
        // the value becomes a double, which may round it but does not wrap it to a negative
        // number.
        if (value > std::uint64_t(std::numeric_limits<qint64>::max()))
            return double(value);
        return qint64(value);
    }
    case nlohmann::ordered_json::value_t::number_float: return json.get<double>();
    case nlohmann::ordered_json::value_t::string: return QString::fromStdString(json.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
        CloudArray array;
        array.reserve(json.size());
        for (const auto &element : json)
            array.push_back(fromJson(element));
        return array;
    }
    case nlohmann::ordered_json::value_t::object: return CloudMap::fromJson(json);
    // Covers null as well as the binary and discarded kinds of the JSON library.
    default: return {};
    }
}

} // namespace quorvalin
