#pragma once

#include "platform/cloud/cloud_map.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace quorvalin {

class StoredKeyNames;

// The stored form of a document: a compact binary encoding that keeps every value type apart
// (integer and double included), keeps key order, and lets a reader fetch one field without
// decoding the rest (containers carry their byte length). Sentinels are never stored.
namespace CloudValueCodec {

// Fails with "invalid-argument" when maps and arrays nest deeper than the limit.
QByteArray encode(const CloudMap &map);
// Fails with "data-loss" on a damaged form, one nested too deep or a map with a repeated key.
// keyNames, when given, supplies the texts of map keys.
CloudMap decode(const char *data, int size, StoredKeyNames *keyNames = nullptr);
inline CloudMap decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), int(bytes.size()));
}
// The value at a path of keys (UTF-8), or nothing when a step is missing or not a map.
std::optional<CloudValue> extract(const char *data, int size, const std::vector<QByteArray> &path);
// The stored form of one value, and where a field's stored form lies (nothing when absent).
// For null, booleans, texts, timestamps and bytes, equal values have equal stored forms.
QByteArray encodeValue(const CloudValue &value);
std::optional<QByteArrayView> locate(const char *data, int size, const std::vector<QByteArray> &path);

} // namespace CloudValueCodec

} // namespace quorvalin
