#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvalin {

// Key texts for decoding: the documents of a collection repeat the same few keys, so one shared
// text per key spares an allocation and a UTF-8 conversion for every field of every document read,
// and the documents a client keeps share their keys. Unusual keys (long ones, or any once the table
// is full, as maps keyed by ids would fill it) are converted as they come. One table serves one
// thread at a time; the texts it hands out may go anywhere.
class StoredKeyNames {
public:
    static constexpr std::size_t kMaxKeyBytes = 64;
    static constexpr std::size_t kMaxKeys = 4096;

    QString text(const char *utf8, std::size_t size);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

} // namespace quorvalin
