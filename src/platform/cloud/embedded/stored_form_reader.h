#pragma once

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/embedded/stored_key_names.h"

#include <QByteArray>

#include <cstddef>

namespace quorvalin {

// The first byte of every stored value.
enum class StoredFormTag : unsigned char {
    Null = 0,
    False = 1,
    True = 2,
    Integer = 3,
    Double = 4,
    Text = 5,
    Timestamp = 6,
    Bytes = 7,
    Array = 8,
    Map = 9,
};

// Reads one encoded form. Every step checks the bounds and every container must fill exactly
// the bytes its length gives, so a damaged form fails cleanly; nesting is limited as for writes,
// and nothing is reserved beyond what the remaining bytes could hold, so the time taken stays
// linear in the size of the form.
class StoredFormReader {
public:
    // keyNames, when given, supplies the texts of map keys.
    StoredFormReader(const char *data, int size, StoredKeyNames *keyNames = nullptr)
        : m_pos(reinterpret_cast<const unsigned char *>(data)), m_end(m_pos + size), m_keyNames(keyNames)
    {
    }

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
    CloudValue value(int depth);

    // depth: the containers enclosing the map's values, the map itself included.
    CloudMap mapBody(int depth);

    void skipValue();

    // Positioned on a map body: finds the key and leaves the reader on its value.
    bool seekKey(const QByteArray &wanted);

    bool atMap()
    {
        if (m_pos < m_end && StoredFormTag(*m_pos) == StoredFormTag::Map) {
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
    Body openBody(quint64 minimumSize);

    void closeBody(const Body &body) const;

    static bool hasDuplicateKeys(const CloudMap &map);

    const unsigned char *m_pos;
    const unsigned char *m_end;
    StoredKeyNames *m_keyNames;
};

} // namespace quorvalin
