#pragma once

#include "platform/cloud/cloud_timestamp.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace quorvalin {

class CloudValue;
class CloudMap;
using CloudArray = std::vector<CloudValue>;

enum class CloudValueType { Null, Boolean, Integer, Double, Text, Timestamp, Bytes, Array, Map, Sentinel };

// One value of a cloud document: null, boolean, 64-bit integer, double, text, timestamp, bytes,
// array or map; or, in writes only, a sentinel that the database resolves at commit. Integers
// and doubles stay apart through storage and back. Copies are cheap (arrays and maps are shared).
class CloudValue {
public:
    // Maps and arrays nest at most this deep below a document's own fields: {"a": {}} is one
    // level. Deeper writes are refused, so no reader ever recurses further.
    static constexpr int kMaxNestingDepth = 20;

    struct Sentinel {
        enum class Kind { ServerTimestamp, DeleteField, Increment, ArrayUnion, ArrayRemove };
        Kind kind;
        std::shared_ptr<const CloudValue> operand; // the increment
        CloudArray elements;                         // union and remove
    };

    CloudValue() = default;
    CloudValue(std::nullptr_t) {}
    CloudValue(bool value) : m_value(value) {}
    // Every integer type becomes a 64-bit integer (sizes and counts included).
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    CloudValue(T value) : m_value(qint64(value))
    {
    }
    CloudValue(double value) : m_value(value) {}
    CloudValue(float value) : m_value(double(value)) {}
    CloudValue(const QString &value) : m_value(value) {}
    CloudValue(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
    CloudValue(CloudTimestamp value) : m_value(value) {}
    CloudValue(const QByteArray &value) : m_value(value) {}
    CloudValue(CloudArray value);
    CloudValue(CloudMap value);

    static CloudValue serverTimestamp();
    static CloudValue deleteField();
    static CloudValue increment(const CloudValue &by); // by must be an integer or a double
    static CloudValue arrayUnion(CloudArray elements);
    static CloudValue arrayRemove(CloudArray elements);

    CloudValueType type() const { return CloudValueType(m_value.index()); }
    bool isNull() const { return type() == CloudValueType::Null; }
    bool isBool() const { return type() == CloudValueType::Boolean; }
    bool isInteger() const { return type() == CloudValueType::Integer; }
    bool isDouble() const { return type() == CloudValueType::Double; }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isText() const { return type() == CloudValueType::Text; }
    bool isTimestamp() const { return type() == CloudValueType::Timestamp; }
    bool isBytes() const { return type() == CloudValueType::Bytes; }
    bool isArray() const { return type() == CloudValueType::Array; }
    bool isMap() const { return type() == CloudValueType::Map; }
    bool isSentinel() const { return type() == CloudValueType::Sentinel; }
    // True when this value or anything inside it is a sentinel.
    bool containsSentinel() const;

    // Typed reads; a value of another type gives the type's empty value.
    bool toBool() const;
    qint64 toInteger() const;   // doubles are truncated
    double toDouble() const;    // integers are widened
    QString toText() const;
    CloudTimestamp toTimestamp() const;
    QByteArray toBytes() const;
    const CloudArray &toArray() const;
    const CloudMap &toMap() const;
    const Sentinel *sentinel() const;
    // The text without a copy; nothing for other types.
    const QString *textData() const { return std::get_if<QString>(&m_value); }

    // Total order of values across types: null < booleans < numbers < timestamps < texts < bytes
    // < arrays < maps; integers and doubles compare as numbers, NaN before all other numbers.
    static int compare(const CloudValue &a, const CloudValue &b);
    // The order class of the type (numbers share one), used by range filters.
    int typeOrder() const;
    friend bool operator==(const CloudValue &a, const CloudValue &b);

    // Plain data for QML and Qt callers: timestamps become UTC QDateTime (milliseconds), maps
    // become QVariantMap (keys sorted, so order is lost), sentinels become invalid QVariant.
    QVariant toVariant() const;
    // QDateTime becomes a timestamp, integers of every width an integer, QVariantMap/QVariantHash a map.
    static CloudValue fromVariant(const QVariant &value);
    // JSON has no timestamps and bytes: they are written as ISO-8601 text and Base64 text.
    nlohmann::ordered_json toJson() const;
    static CloudValue fromJson(const nlohmann::ordered_json &json);

private:
    using Storage = std::variant<std::monostate, bool, qint64, double, QString, CloudTimestamp, QByteArray,
                                 std::shared_ptr<const CloudArray>, std::shared_ptr<const CloudMap>,
                                 std::shared_ptr<const Sentinel>>;
    Storage m_value;
};

} // namespace quorvalin
