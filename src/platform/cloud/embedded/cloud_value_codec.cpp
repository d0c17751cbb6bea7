#include "platform/cloud/embedded/cloud_value_codec.h"

#include "platform/cloud/cloud_exception.h"

#include <algorithm>
#include <cstring>

namespace quorvalin {

namespace {

enum Tag : unsigned char {
    TagNull = 0,
    TagFalse = 1,
    TagTrue = 2,
    TagInteger = 3,
    TagDouble = 4,
    TagText = 5,
    TagTimestamp = 6,
    TagBytes = 7,
    TagArray = 8,
    TagMap = 9,
};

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
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xff);
    out.append(bytes, 8);
}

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
    const qsizetype lengthAt = out.size();
    out.append(4, '\0');
    putVarint(out, quint64(map.size()));
    for (const auto &[key, value] : map) {
        putText(out, key);
        encodeValue(out, value, depth);
    }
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
        out.append(char(TagNull));
        return;
    case CloudValueType::Boolean:
        out.append(char(value.toBool() ? TagTrue : TagFalse));
        return;
    case CloudValueType::Integer:
        out.append(char(TagInteger));
        putFixed64(out, quint64(value.toInteger()));
        return;
    case CloudValueType::Double: {
        out.append(char(TagDouble));
        const double d = value.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, 8);
        putFixed64(out, bits);
        return;
    }
    case CloudValueType::Text: {
        out.append(char(TagText));
        putText(out, *value.textData());
        return;
    }
    case CloudValueType::Timestamp:
        out.append(char(TagTimestamp));
        putFixed64(out, quint64(value.toTimestamp().microsecondsSinceEpoch()));
        return;
    case CloudValueType::Bytes: {
        out.append(char(TagBytes));
        const QByteArray bytes = value.toBytes();
        putVarint(out, quint64(bytes.size()));
        out.append(bytes);
        return;
    }
    case CloudValueType::Array: {
        if (depth >= CloudValue::kMaxNestingDepth)
            tooDeep();
        out.append(char(TagArray));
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
        out.append(char(TagMap));
        encodeMapBody(out, value.toMap(), depth + 1);
        return;
    case CloudValueType::Sentinel:
        throw CloudException::internal(QStringLiteral("a write sentinel reached storage"));
    }
}

// Reads one encoded form. Every step checks the bounds and every container must fill exactly
// the bytes its length gives, so a damaged form fails cleanly; nesting is limited as for writes,
// and nothing is reserved beyond what the remaining bytes could hold, so the time taken stays
// linear in the size of the form.
class Reader {
public:
    Reader(const char *data, int size) : m_pos(reinterpret_cast<const unsigned char *>(data)), m_end(m_pos + size) {}

    [[noreturn]] static void damaged() { throw CloudException::dataLoss(QStringLiteral("damaged stored document")); }

    unsigned char byte()
    {
        if (m_pos >= m_end)
            damaged();
        return *m_pos++;
    }

    quint64 varint()
    {
        quint64 value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char b = byte();
            value |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return value;
        }
        damaged();
    }

    // A little-endian unsigned integer of the type's width.
    template <typename T> T fixed()
    {
        need(sizeof(T));
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= T(quint8(m_pos[i])) << (8 * i);
        m_pos += sizeof(T);
        return value;
    }
    quint64 fixed64() { return fixed<quint64>(); }
    quint32 fixed32() { return fixed<quint32>(); }

    const char *take(quint64 length)
    {
        need(length);
        const char *start = reinterpret_cast<const char *>(m_pos);
        m_pos += length;
        return start;
    }

    void need(quint64 length) const
    {
        if (quint64(m_end - m_pos) < length)
            damaged();
    }

    // depth: the containers enclosing the value.
    CloudValue value(int depth)
    {
        switch (byte()) {
        case TagNull: return {};
        case TagFalse: return false;
        case TagTrue: return true;
        case TagInteger: return qint64(fixed64());
        case TagDouble: {
            const quint64 bits = fixed64();
            double d;
            std::memcpy(&d, &bits, 8);
            return d;
        }
        case TagText: {
            const quint64 length = varint();
            const char *start = take(length);
            return QString::fromUtf8(start, qsizetype(length));
        }
        case TagTimestamp: return CloudTimestamp(qint64(fixed64()));
        case TagBytes: {
            const quint64 length = varint();
            const char *start = take(length);
            return QByteArray(start, qsizetype(length));
        }
        case TagArray: {
            if (depth >= CloudValue::kMaxNestingDepth)
                damaged();
            const Body body = openBody(1);
            CloudArray array;
            array.reserve(size_t(body.count));
            for (quint64 i = 0; i < body.count; ++i)
                array.push_back(value(depth + 1));
            closeBody(body);
            return array;
        }
        case TagMap:
            if (depth >= CloudValue::kMaxNestingDepth)
                damaged();
            return mapBody(depth + 1);
        default: damaged();
        }
    }

    // depth: the containers enclosing the map's values, the map itself included.
    CloudMap mapBody(int depth)
    {
        // An entry takes at least a key length and a tag.
        const Body body = openBody(2);
        CloudMap map;
        map.reserve(int(body.count));
        for (quint64 i = 0; i < body.count; ++i) {
            const quint64 keyLength = varint();
            const char *key = take(keyLength);
            QString keyText = QString::fromUtf8(key, qsizetype(keyLength));
            map.appendUnchecked(std::move(keyText), value(depth));
        }
        closeBody(body);
        if (hasDuplicateKeys(map))
            damaged();
        return map;
    }

    void skipValue()
    {
        switch (byte()) {
        case TagNull:
        case TagFalse:
        case TagTrue: return;
        case TagInteger:
        case TagDouble:
        case TagTimestamp: take(8); return;
        case TagText:
        case TagBytes: take(varint()); return;
        case TagArray:
        case TagMap: take(fixed32()); return;
        default: damaged();
        }
    }

    // Positioned on a map body: finds the key and leaves the reader on its value.
    bool seekKey(const QByteArray &wanted)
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

    bool atMap()
    {
        if (m_pos < m_end && *m_pos == TagMap) {
            ++m_pos;
            return true;
        }
        return false;
    }

    const char *position() const { return reinterpret_cast<const char *>(m_pos); }

private:
    struct Body {
        const unsigned char *end;
        quint64 count;
    };

    // A container's byte length and element count; each element takes at least minimumSize bytes.
    Body openBody(quint64 minimumSize)
    {
        const quint32 length = fixed32();
        need(length);
        const unsigned char *end = m_pos + length;
        const quint64 count = varint();
        if (m_pos > end || count > quint64(end - m_pos) / minimumSize)
            damaged();
        return {end, count};
    }

    void closeBody(const Body &body) const
    {
        if (m_pos != body.end)
            damaged();
    }

    static bool hasDuplicateKeys(const CloudMap &map)
    {
        const int size = map.size();
        if (size <= 8) {
            // Small maps, the usual case, need no allocation.
            for (auto a = map.begin(); a != map.end(); ++a) {
                for (auto b = map.begin(); b != a; ++b) {
                    if (a->first == b->first)
                        return true;
                }
            }
            return false;
        }
        std::vector<const QString *> keys;
        keys.reserve(size_t(size));
        for (const auto &entry : map)
            keys.push_back(&entry.first);
        std::sort(keys.begin(), keys.end(), [](const QString *a, const QString *b) { return *a < *b; });
        return std::adjacent_find(keys.begin(), keys.end(), [](const QString *a, const QString *b) { return *a == *b; }) != keys.end();
    }

    const unsigned char *m_pos;
    const unsigned char *m_end;
};

} // namespace

QByteArray CloudValueCodec::encode(const CloudMap &map)
{
    QByteArray out;
    out.reserve(256);
    encodeMapBody(out, map, 0);
    return out;
}

CloudMap CloudValueCodec::decode(const char *data, int size)
{
    Reader reader(data, size);
    CloudMap map = reader.mapBody(0);
    if (reader.position() != data + size)
        Reader::damaged();
    return map;
}

QByteArray CloudValueCodec::encodeValue(const CloudValue &value)
{
    QByteArray out;
    quorvalin::encodeValue(out, value, 0);
    return out;
}

std::optional<QByteArrayView> CloudValueCodec::locate(const char *data, int size, const std::vector<QByteArray> &path)
{
    if (path.size() > size_t(CloudValue::kMaxNestingDepth) + 1)
        return std::nullopt;
    Reader reader(data, size);
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0 && !reader.atMap())
            return std::nullopt;
        if (!reader.seekKey(path[i]))
            return std::nullopt;
    }
    const char *start = reader.position();
    reader.skipValue();
    return QByteArrayView(start, reader.position() - start);
}

std::optional<CloudValue> CloudValueCodec::extract(const char *data, int size, const std::vector<QByteArray> &path)
{
    if (path.size() > size_t(CloudValue::kMaxNestingDepth) + 1)
        return std::nullopt;
    Reader reader(data, size);
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0 && !reader.atMap())
            return std::nullopt;
        if (!reader.seekKey(path[i]))
            return std::nullopt;
    }
    return reader.value(int(path.size()) - 1);
}

} // namespace quorvalin
