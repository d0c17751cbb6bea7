/*
 * Turns document maps into bytes and reads back whole maps or single fields. A value starts with a
 * tag byte; integers, doubles and timestamps follow as eight bytes, texts and byte strings with a
 * varint length, arrays and maps with a four-byte length and a varint count. Encoding recurses
 * over one growing buffer and carries the nesting depth along, while decoding and lookups go
 * through StoredFormReader. The document's own map is written without a tag, unlike the maps
 * inside it.
 */
#include "platform/cloud/embedded/cloud_value_codec.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/stored_form_reader.h"

#include <cstring>

namespace quorvalin {

namespace {


// Seven bits go into each byte, lowest first, with the high bit set on all but the last: 300
// becomes AC 02, and 0 is a single zero byte.
void putVarint(QByteArray &out, quint64 value)
{
    while (value >= 0x80) {
        out.append(char((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.append(char(value));
}

void putFixed64(QByteArray &out, quint64 value)
{
    char bytes[8];
    // Shifting puts the lowest byte first whatever the machine's byte order, so the file can move
    // between machines.
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xff);
    out.append(bytes, 8);
}

// Overwrites four bytes that the caller has already appended at that offset; it does not grow the
// buffer.
void putFixed32At(QByteArray &out, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((value >> (8 * i)) & 0xff);
}

void encodeValue(QByteArray &out, const CloudValue &value, int depth);

// Length and UTF-8 bytes of a text; plain ASCII, the usual case for keys, is copied without
// making a temporary.
void putText(QByteArray &out, const QString &text)
{
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    bool ascii = true;
    for (qsizetype i = 0; i < size && ascii; ++i)
        ascii = chars[i].unicode() < 0x80;
    if (!ascii) {
        const QByteArray utf8 = text.toUtf8();
        putVarint(out, quint64(utf8.size()));
        out.append(utf8);
        return;
    }
    // In plain ASCII each UTF-16 unit is one UTF-8 byte, so the text's size is also its byte
    // length.
    putVarint(out, quint64(size));
    const qsizetype start = out.size();
    out.resize(start + size);
    char *target = out.data() + start;
    for (qsizetype i = 0; i < size; ++i)
        target[i] = char(chars[i].unicode());
}
} // namespace

namespace {

// depth: the containers enclosing the map's values, the map itself included (0 for a document).
void encodeMapBody(QByteArray &out, const CloudMap &map, int depth)
{
    // The length is known only after the entries are written, so four bytes hold its place. An
    // offset is kept, not a pointer, because appending may move the buffer.
    const qsizetype lengthAt = out.size();
    out.append(4, '\0');
    putVarint(out, quint64(map.size()));
    for (const auto &[key, value] : map) {
        putText(out, key);
        encodeValue(out, value, depth);
    }
    // The length leaves out the tag and its own four bytes: an empty map has length 1, for the
    // count byte.
    putFixed32At(out, lengthAt, quint32(out.size() - lengthAt - 4));
}

[[noreturn]] void tooDeep()
{
    throw CloudException::invalidArgument(QStringLiteral("maps and arrays nest at most %1 levels").arg(CloudValue::kMaxNestingDepth));
}

// depth: the containers enclosing the value.
void encodeValue(QByteArray &out, const CloudValue &value, int depth)
{
    switch (value.type()) {
    case CloudValueType::Null:
        out.append(char(StoredFormTag::Null));
        return;
    case CloudValueType::Boolean:
        out.append(char(value.toBool() ? StoredFormTag::True : StoredFormTag::False));
        return;
    case CloudValueType::Integer:
        out.append(char(StoredFormTag::Integer));
        putFixed64(out, quint64(value.toInteger()));
        return;
    case CloudValueType::Double: {
        out.append(char(StoredFormTag::Double));
        const double d = value.toDouble();
        quint64 bits;
        // Copying the bits keeps the exact double, negative zero included.
        std::memcpy(&bits, &d, 8);
        putFixed64(out, bits);
        return;
    }
    case CloudValueType::Text: {
        out.append(char(StoredFormTag::Text));
        putText(out, *value.textData());
        return;
    }
    case CloudValueType::Timestamp:
        out.append(char(StoredFormTag::Timestamp));
        putFixed64(out, quint64(value.toTimestamp().microsecondsSinceEpoch()));
        return;
    case CloudValueType::Bytes: {
        out.append(char(StoredFormTag::Bytes));
        const QByteArray bytes = value.toBytes();
        putVarint(out, quint64(bytes.size()));
        out.append(bytes);
        return;
    }
    case CloudValueType::Array: {
        // A field of the document has depth 0, so kMaxNestingDepth containers fit inside one
        // another and the next one throws. The document's own map does not count.
        if (depth >= CloudValue::kMaxNestingDepth)
            tooDeep();
        out.append(char(StoredFormTag::Array));
        const qsizetype lengthAt = out.size();
        out.append(4, '\0');
        putVarint(out, quint64(value.toArray().size()));
        for (const CloudValue &element : value.toArray())
            encodeValue(out, element, depth + 1);
        putFixed32At(out, lengthAt, quint32(out.size() - lengthAt - 4));
        return;
    }
    case CloudValueType::Map:
        if (depth >= CloudValue::kMaxNestingDepth)
            tooDeep();
        out.append(char(StoredFormTag::Map));
        encodeMapBody(out, value.toMap(), depth + 1);
        return;
    case CloudValueType::Sentinel:
        throw CloudException::internal(QStringLiteral("a write sentinel reached storage"));
    }
}

} // namespace

QByteArray CloudValueCodec::encode(const CloudMap &map)
{
    QByteArray out;
    out.reserve(256);
    encodeMapBody(out, map, 0);
    return out;
}

CloudMap CloudValueCodec::decode(const char *data, int size, StoredKeyNames *keyNames)
{
    StoredFormReader reader(data, size, keyNames);
    CloudMap map = reader.mapBody(0);
    // Bytes left over after the map count as damage too, even if the map itself was readable.
    if (reader.position() != data + size)
        StoredFormReader::damaged();
    return map;
}

namespace {

// Leaves the reader on the value at the path of keys; false when a step is missing or not a map.
bool seekPath(StoredFormReader &reader, const std::vector<QByteArray> &path)
{
    // No stored value lies deeper than the nesting limit.
    if (path.size() > size_t(CloudValue::kMaxNestingDepth) + 1)
        return false;
    for (size_t i = 0; i < path.size(); ++i) {
        // The first key is sought directly, because the document's body has no tag; each later key
        // needs the value reached so far to be a map.
        if (i > 0 && !reader.atMap())
            return false;
        if (!reader.seekKey(path[i]))
            return false;
    }
    return true;
}

} // namespace

QByteArray CloudValueCodec::encodeValue(const CloudValue &value)
{
    QByteArray out;
    // Qualified because the one-argument function of this namespace hides the recursive one. Depth
    // 0 is that of a document's field, so the nesting limit is the same.
    quorvalin::encodeValue(out, value, 0);
    return out;
}

std::optional<QByteArrayView> CloudValueCodec::locate(const char *data, int size, const std::vector<QByteArray> &path)
{
    StoredFormReader reader(data, size);
    if (!seekPath(reader, path))
        return std::nullopt;
    // The view points into the caller's bytes without copying, so it must not outlive them.
    const char *start = reader.position();
    reader.skipValue();
    return QByteArrayView(start, reader.position() - start);
}

std::optional<CloudValue> CloudValueCodec::extract(const char *data, int size, const std::vector<QByteArray> &path)
{
    StoredFormReader reader(data, size);
    if (!seekPath(reader, path))
        return std::nullopt;
    // One key leads to a value at depth 0 and three keys to one at depth 2, matching the depths
    // used in encoding.
    return reader.value(int(path.size()) - 1);
}

} // namespace quorvalin
