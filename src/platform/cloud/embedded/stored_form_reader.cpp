/*
 * Decodes the tagged byte form of a stored document into CloudValue trees, or moves across it
 * without building anything. A tag byte picks the case: scalars and texts are consumed directly,
 * while arrays and maps open a body, read their elements recursively and check that the cursor
 * ended on the declared boundary. All methods advance one shared cursor, so they must be called in
 * the order of the encoded layout.
 */
#include "platform/cloud/embedded/stored_form_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quorvalin {

CloudValue StoredFormReader::value(int depth)
{
    switch (StoredFormTag(byte())) {
    case StoredFormTag::Null: return {};
    case StoredFormTag::False: return false;
    case StoredFormTag::True: return true;
    case StoredFormTag::Integer: return qint64(fixed64());
    case StoredFormTag::Double: {
        const quint64 bits = fixed64();
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    case StoredFormTag::Text: {
        const quint64 length = varint();
        const char *start = take(length);
        return QString::fromUtf8(start, qsizetype(length));
    }
    case StoredFormTag::Timestamp: return CloudTimestamp(qint64(fixed64()));
    case StoredFormTag::Bytes: {
        const quint64 length = varint();
        const char *start = take(length);
        return QByteArray(start, qsizetype(length));
    }
    case StoredFormTag::Array: {
        // Tested before the body is opened, so an over-deep form ends in "data-loss" instead of
        // exhausting the stack through recursion.
        if (depth >= CloudValue::kMaxNestingDepth)
            damaged();
        const Body body = openBody(1);
        CloudArray array;
        // openBody has bounded the count by the bytes of the body, so a damaged count cannot cause
        // a huge reservation.
        array.reserve(size_t(body.count));
        for (quint64 i = 0; i < body.count; ++i)
            array.push_back(value(depth + 1));
        closeBody(body);
        return array;
    }
    case StoredFormTag::Map:
        if (depth >= CloudValue::kMaxNestingDepth)
            damaged();
        return mapBody(depth + 1);
    default: damaged();
    }
}

CloudMap StoredFormReader::mapBody(int depth)
{
    // An entry takes at least a key length and a tag.
    const Body body = openBody(2);
    CloudMap map;
    map.reserve(int(body.count));
    for (quint64 i = 0; i < body.count; ++i) {
        const quint64 keyLength = varint();
        const char *key = take(keyLength);
        QString keyText = m_keyNames ? m_keyNames->text(key, size_t(keyLength)) : QString::fromUtf8(key, qsizetype(keyLength));
        map.appendUnchecked(std::move(keyText), value(depth));
    }
    closeBody(body);
    // Duplicates are looked for once, after the last entry, not at each append.
    if (hasDuplicateKeys(map))
        damaged();
    return map;
}

// Containers carry their byte length in front, so they are passed in one step and their contents
// are not checked. An array with length 12 moves the cursor 1 + 4 + 12 = 17 bytes.
void StoredFormReader::skipValue()
{
    switch (StoredFormTag(byte())) {
    case StoredFormTag::Null:
    case StoredFormTag::False:
    case StoredFormTag::True: return;
    case StoredFormTag::Integer:
    case StoredFormTag::Double:
    case StoredFormTag::Timestamp: take(8); return;
    case StoredFormTag::Text:
    case StoredFormTag::Bytes: take(varint()); return;
    case StoredFormTag::Array:
    case StoredFormTag::Map: take(fixed32()); return;
    default: damaged();
    }
}

// Compares raw UTF-8 bytes, so no key is decoded. On a match the cursor stays inside the body and
// closeBody is not run; without one it stands just behind the body.
bool StoredFormReader::seekKey(const QByteArray &wanted)
{
    const Body body = openBody(2);
    for (quint64 i = 0; i < body.count; ++i) {
        const quint64 keyLength = varint();
        const char *key = take(keyLength);
        if (qsizetype(keyLength) == wanted.size() && std::memcmp(key, wanted.constData(), keyLength) == 0)
            return true;
        skipValue();
    }
    closeBody(body);
    return false;
}

StoredFormReader::Body StoredFormReader::openBody(quint64 minimumSize)
{
    const quint32 length = fixed32();
    need(length);
    const unsigned char *end = m_pos + length;
    const quint64 count = varint();
    // The count's own bytes belong to the length. With length 7, a one-byte count and minimumSize
    // 2, 6 bytes remain and a count above 3 is damaged. The position is tested first, since a
    // negative difference would turn into a huge unsigned one.
    if (m_pos > end || count > quint64(end - m_pos) / minimumSize)
        damaged();
    return {end, count};
}

void StoredFormReader::closeBody(const Body &body) const
{
    if (m_pos != body.end)
        damaged();
}

bool StoredFormReader::hasDuplicateKeys(const CloudMap &map)
{
    const int size = map.size();
    if (size <= 16) {
        // Small maps, the usual case, need no allocation; keys of different lengths, most pairs,
        // differ without a look at their characters.
        for (auto a = map.begin(); a != map.end(); ++a) {
            for (auto b = map.begin(); b != a; ++b) {
                if (a->first == b->first)
                    return true;
            }
        }
        return false;
    }
    // Larger maps sort pointers, which leaves the map's order alone and brings equal keys next to
    // each other.
    std::vector<const QString *> keys;
    keys.reserve(size_t(size));
    for (const auto &entry : map)
        keys.push_back(&entry.first);
    std::sort(keys.begin(), keys.end(), [](const QString *a, const QString *b) { return *a < *b; });
    return std::adjacent_find(keys.begin(), keys.end(), [](const QString *a, const QString *b) { return *a == *b; }) != keys.end();
}

} // namespace quorvalin
