/*
 * Rebuilds a variant recursively from a fixed set of types and evens them out on the way: the
 * listed integer types become 64-bit, float becomes double and a string list becomes a variant
 * list. One unsupported item at any depth fails the whole value.
 */
#include "platform/channels/channel_value.h"

#include <QVariantList>
#include <QVariantMap>

namespace quorvalin {

std::optional<QVariant> copyChannelValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        // Null is a legal value, so it comes back as a filled optional with an invalid variant,
        // unlike the nullopt of a failure.
        return QVariant();
    case QMetaType::Bool:
        return QVariant(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // An int 5 arrives as a long long 5. Unsigned 64-bit integers are not listed and end in
        // the default branch.
        return QVariant(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QString:
        return QVariant(value.toString());
    case QMetaType::QByteArray:
        return QVariant(value.toByteArray());
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QVariantList copy;
        for (const QVariant &item : value.toList()) {
            auto copied = copyChannelValue(item);
            if (!copied)
                return std::nullopt;
            copy.append(*copied);
        }
        return QVariant(copy);
    }
    case QMetaType::QVariantMap: {
        QVariantMap copy;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            auto copied = copyChannelValue(it.value());
            if (!copied)
                return std::nullopt;
            copy.insert(it.key(), *copied);
        }
        return QVariant(copy);
    }
    default:
        return std::nullopt;
    }
}

} // namespace quorvalin
