/*
 * Runs arbitrary bytes through the preferences decoder and checks whatever it accepts in two ways.
 * First the same text is parsed again with nlohmann::json, and each decoded value must match its
 * entry under "values" in kind and content. Then the decoded map is encoded and decoded once more
 * and must come back equal. Input the decoder rejects with a std::runtime_error ends early as
 * refused.
 */
#include "fuzz/fuzz_one.h"

#include "platform/preferences/json_file_preference_backend.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace quorvalin::fuzz {

namespace {

// An integer in the file, exactly as a 64-bit signed integer; nothing when it is none.
std::optional<qint64> exactInteger(const nlohmann::json &number)
{
    // This test comes first because is_number_integer() is also true for unsigned numbers, and
    // reading a large one as signed would wrap.
    if (number.is_number_unsigned()) {
        const auto value = number.get<std::uint64_t>();
        // 9223372036854775808 is one above the largest qint64, so it gives nothing instead of a
        // negative number.
        if (value > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(value);
    }
    if (number.is_number_integer())
        return qint64(number.get<std::int64_t>());
    // A number written as 1.0 ends here, so it never matches an "int" entry.
    return std::nullopt;
}

// True when the value read is the one the file's entry ({"<kind>": value}) holds.
bool readAsStored(const PreferenceValue &value, const nlohmann::json &entry)
{
    if (!entry.is_object() || entry.size() != 1)
        return false;
    const auto only = entry.begin();
    const std::string &kind = only.key();
    const nlohmann::json &stored = only.value();
    if (const bool *flag = std::get_if<bool>(&value))
        return kind == "bool" && stored.is_boolean() && stored.get<bool>() == *flag;
    if (const qint64 *integer = std::get_if<qint64>(&value))
        return kind == "int" && exactInteger(stored) == *integer;
    // is_number() also accepts integers, so a stored 3 matches a real of 3.0.
    if (const double *real = std::get_if<double>(&value))
        return kind == "real" && stored.is_number() && stored.get<double>() == *real;
    if (const QString *text = std::get_if<QString>(&value))
        return kind == "text" && stored.is_string() && QString::fromStdString(stored.get<std::string>()) == *text;
    const QStringList &texts = std::get<QStringList>(value);
    // The equal sizes checked here keep the unchecked index in the loop below within range.
    if (kind != "texts" || !stored.is_array() || stored.size() != size_t(texts.size()))
        return false;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const nlohmann::json &item = stored[size_t(i)];
        if (!item.is_string() || QString::fromStdString(item.get<std::string>()) != texts[i])
            return false;
    }
    return true;
}

} // namespace

FuzzOutcome fuzzOnePreferenceFile(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    PreferenceMap values;
    try {
        values = JsonFilePreferenceBackend::decode(text);
    } catch (const std::runtime_error &) {
        return FuzzOutcome::Refused;
    }

    // Every value is read as the file holds it: no integer wraps, no kind changes.
    const nlohmann::json file = nlohmann::json::parse(text.toStdString());
    const nlohmann::json &stored = file.at("values");
    // With equal counts, finding every key that was read shows that no stored entry was dropped.
    expectPromise(stored.size() == values.size(), "the preferences read are not the ones in the file");
    for (const auto &[key, value] : values) {
        const auto entry = stored.find(key.toStdString());
        expectPromise(entry != stored.end() && readAsStored(value, *entry), "a preference is not read as stored");
    }

    // What the store writes, it reads back unchanged.
    PreferenceMap reread;
    try {
        reread = JsonFilePreferenceBackend::decode(JsonFilePreferenceBackend::encode(values));
    } catch (const std::runtime_error &) {
        expectPromise(false, "a written preferences file is refused");
    }
    expectPromise(reread == values, "written preferences read back differently");
    return FuzzOutcome::Read;
}

} // namespace quorvalin::fuzz
