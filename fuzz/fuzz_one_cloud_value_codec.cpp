#include "fuzz/fuzz_one.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/cloud_value_codec.h"

#include <QSet>

#include <climits>
#include <optional>

namespace quorvalin::fuzz {

namespace {

// The codec's one way of refusing a stored form it cannot read.
bool isDamagedFormRefusal(const CloudException &error)
{
    return error.code() == QLatin1String("data-loss");
}

template <typename Read> auto readOrRefuse(Read read) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const CloudException &error) {
        if (!isDamagedFormRefusal(error))
            throw;
        return std::nullopt; // the codec's own answer to a damaged form
    }
}

// Decoding appends keys without looking for them, so a map read back must hold each key once.
void expectUniqueKeys(const CloudValue &value);

void expectUniqueKeys(const CloudMap &map)
{
    QSet<QString> seen;
    for (const auto &[key, value] : map) {
        expectPromise(!seen.contains(key), "a decoded map holds a key twice");
        seen.insert(key);
        expectUniqueKeys(value);
    }
}

void expectUniqueKeys(const CloudValue &value)
{
    if (value.isMap()) {
        expectUniqueKeys(value.toMap());
    } else if (value.isArray()) {
        for (const CloudValue &element : value.toArray())
            expectUniqueKeys(element);
    }
}

using KeyPath = std::vector<QByteArray>;

// Paths to some of the map's fields, nested ones included, a bounded number.
void collectPaths(const CloudMap &map, const KeyPath &prefix, std::vector<KeyPath> &paths)
{
    constexpr size_t kMaxPaths = 16;
    constexpr size_t kMaxDepth = 3;
    for (const auto &[key, value] : map) {
        if (paths.size() >= kMaxPaths)
            return;
        KeyPath path = prefix;
        path.push_back(key.toUtf8());
        paths.push_back(path);
        if (value.isMap() && path.size() < kMaxDepth)
            collectPaths(value.toMap(), path, paths);
    }
}

const CloudValue *valueAt(const CloudMap &map, const KeyPath &path)
{
    const CloudMap *current = &map;
    const CloudValue *found = nullptr;
    for (const QByteArray &key : path) {
        if (!current)
            return nullptr;
        found = current->find(QString::fromUtf8(key));
        if (!found)
            return nullptr;
        current = found->isMap() ? &found->toMap() : nullptr;
    }
    return found;
}

} // namespace

FuzzOutcome fuzzOneCloudValueCodec(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    const int length = int(std::min<size_t>(size, INT_MAX));

    // Field lookups read the form on their own, without a full decode; they must not trip over a
    // damaged form either.
    for (const KeyPath &probe : {KeyPath{}, KeyPath{"a"}, KeyPath{"a", "b"}}) {
        readOrRefuse([&] { return CloudValueCodec::extract(bytes, length, probe); });
        readOrRefuse([&] { return CloudValueCodec::locate(bytes, length, probe).has_value(); });
    }

    const std::optional<CloudMap> decoded = readOrRefuse([&] { return CloudValueCodec::decode(bytes, length); });
    if (!decoded)
        return FuzzOutcome::Refused;
    expectUniqueKeys(*decoded);

    // The stored form of what was read: reading it again gives the same document, and every
    // lookup in it finds what the document holds, in the value's own stored form.
    const QByteArray stored = CloudValueCodec::encode(*decoded);
    const CloudMap reread = CloudValueCodec::decode(stored);
    expectPromise(CloudValueCodec::encode(reread) == stored, "a decoded document does not read back the same");

    std::vector<KeyPath> paths;
    collectPaths(*decoded, {}, paths);
    paths.push_back({"a"});
    paths.push_back({"a", "b"});
    for (const KeyPath &path : paths) {
        const CloudValue *expected = valueAt(*decoded, path);
        const std::optional<CloudValue> extracted = CloudValueCodec::extract(stored.constData(), int(stored.size()), path);
        const std::optional<QByteArrayView> located = CloudValueCodec::locate(stored.constData(), int(stored.size()), path);
        expectPromise(extracted.has_value() == (expected != nullptr), "extract disagrees with decode about a field");
        expectPromise(located.has_value() == (expected != nullptr), "locate disagrees with decode about a field");
        if (!expected)
            continue;
        const QByteArray expectedForm = CloudValueCodec::encodeValue(*expected);
        expectPromise(CloudValueCodec::encodeValue(*extracted) == expectedForm, "extract reads another value than decode");
        expectPromise(located->toByteArray() == expectedForm, "locate finds another stored form than the value's");
    }
    return FuzzOutcome::Read;
}

} // namespace quorvalin::fuzz
