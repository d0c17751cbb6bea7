/*
 * Turns the UTF-8 bytes of a map key into a QString, answering repeated keys from a size-limited
 * table with one implicitly shared text.
 */
#include "platform/cloud/embedded/stored_key_names.h"

namespace quorvalin {

QString StoredKeyNames::text(const char *utf8, std::size_t size)
{
    const std::string_view key(utf8, size);
    if (const auto known = m_texts.find(key); known != m_texts.end())
        return known->second;
    QString text = QString::fromUtf8(utf8, qsizetype(size));
    if (size <= kMaxKeyBytes && m_texts.size() < kMaxKeys)
        m_texts.emplace(std::string(key), text);
    return text;
}

} // namespace quorvalin
