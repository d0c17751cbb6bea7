/*
 * Keeps preferences as a JSON document and reads them back with their kinds intact. encode() wraps
 * each value in a one-key object that names its kind, through toJson(); decode() checks the format
 * number and undoes the wrapping through fromJson(). load() and save() put the file access around
 * these two. A single ill-formed entry makes decode() throw, and load() then sets the whole file
 * aside and returns an empty map.
 */
#include "platform/preferences/json_file_preference_backend.h"

#include "platform/clock/clock.h"
#include "platform/files/atomic_file_writer.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace quorvalin {

namespace {

// Written by encode() and demanded by decode(). Raising it alone makes decode() reject every file
// already saved, which load() then treats as unreadable.
constexpr int kFormat = 1;

// The key carries the kind, which a bare JSON value would not tell reliably: the integer 3 becomes
// {"int": 3}, a list of two texts {"texts": ["a", "b"]}.
nlohmann::json toJson(const PreferenceValue &value)
{
    return std::visit(
        [](const auto &v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return {{"bool", v}};
            else if constexpr (std::is_same_v<T, qint64>)
                return {{"int", static_cast<std::int64_t>(v)}};
            else if constexpr (std::is_same_v<T, double>)
                return {{"real", v}};
            else if constexpr (std::is_same_v<T, QString>)
                return {{"text", v.toStdString()}};
            else {
                nlohmann::json list = nlohmann::json::array();
                for (const QString &item : v)
                    list.push_back(item.toStdString());
                return {{"texts", list}};
            }
        },
        value);
}

// The value of a number written as an integer, when it fits in 64 signed bits. The parser
// keeps non-negative integers unsigned, so the range is checked before the conversion.
std::optional<std::int64_t> integerOf(const nlohmann::json &value)
{
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // 9223372036854775807 still passes; 9223372036854775808 gives nothing, where a plain
        // conversion would turn it negative.
        if (n > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return std::int64_t(n);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

PreferenceValue fromJson(const nlohmann::json &entry)
{
    // Exactly one key, so that the kind is unambiguous; it also makes entry.begin() below valid to
    // dereference.
    if (!entry.is_object() || entry.size() != 1)
        throw std::runtime_error("a value is not a one-key object");
    // Key and value come from an iterator held here: a structured binding to
    // *entry.items().begin() would refer to a destroyed temporary.
    const auto only = entry.begin();
    const std::string &kind = only.key();
    const nlohmann::json &v = only.value();
    if (kind == "bool" && v.is_boolean())
        return v.get<bool>();
    // An integer out of range, or one written as 3.0, falls through to the throw at the end rather
    // than being rounded or clipped.
    if (kind == "int") {
        if (const auto n = integerOf(v))
            return qint64(*n);
    }
    // A real is always written with a fraction or an exponent.
    if (kind == "real" && v.is_number_float())
        return v.get<double>();
    if (kind == "text" && v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (kind == "texts" && v.is_array()) {
        QStringList list;
        for (const auto &item : v) {
            if (!item.is_string())
                throw std::runtime_error("a list holds a non-text item");
            list.append(QString::fromStdString(item.get<std::string>()));
        }
        return list;
    }
    throw std::runtime_error("unknown or ill-formed value of kind " + kind);
}

} // namespace

JsonFilePreferenceBackend::JsonFilePreferenceBackend(QString path) : m_path(std::move(path)) {}

QByteArray JsonFilePreferenceBackend::encode(const PreferenceMap &values)
{
    nlohmann::json entries = nlohmann::json::object();
    for (const auto &[key, value] : values) {
        // JSON has no form for NaN or an infinity: written, it would come out as null and make
        // the whole file unreadable. Such a value stays in memory only.
        if (const double *real = std::get_if<double>(&value); real && !std::isfinite(*real)) {
            qDebug().noquote() << "Preference " + key + " is not a finite number and is not saved.";
            continue;
        }
        entries[key.toStdString()] = toJson(value);
    }
    // With one integer preference the document is {"format": 1, "values": {"size": {"int": 3}}},
    // indented by one space.
    const nlohmann::json document = {{"format", kFormat}, {"values", entries}};
    return QByteArray::fromStdString(document.dump(1));
}

PreferenceMap JsonFilePreferenceBackend::decode(const QByteArray &text)
{
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.toStdString());
    } catch (const nlohmann::json::exception &error) {
        // The library's exceptions do not derive from std::runtime_error, the type the header
        // promises, so they are translated.
        throw std::runtime_error(error.what());
    }
    if (!document.is_object())
        throw std::runtime_error("not a preferences document");
    const auto format = document.find("format");
    const auto entries = document.find("values");
    // The tests run in this order because a missing member is the end iterator and must not be
    // dereferenced. A format that is no integer gives an empty optional, which compares unequal to
    // kFormat and is rejected as well.
    if (format == document.end() || integerOf(*format) != kFormat || entries == document.end()
        || !entries->is_object())
        throw std::runtime_error("not a preferences document");
    PreferenceMap values;
    for (auto it = entries->begin(); it != entries->end(); ++it)
        values.emplace(QString::fromStdString(it.key()), fromJson(it.value()));
    return values;
}

PreferenceMap JsonFilePreferenceBackend::load()
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return {};
    if (!info.isFile()) {
        qDebug().noquote() << "Preferences path is not a file: " + m_path + "; starting with empty preferences.";
        return {};
    }
    QFile file(m_path);
    QString problem;
    if (file.open(QIODevice::ReadOnly)) {
        try {
            return decode(file.readAll());
        } catch (const std::exception &error) {
            problem = QString::fromUtf8(error.what());
        }
    } else {
        problem = file.errorString();
    }
    // Closed before the rename, since Windows may refuse to rename a file that is still open.
    file.close();
    const QString stem = m_path + QStringLiteral(".corrupt-")
        + Clock::instance().nowUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = stem;
    // The time stamp only goes down to the second, so a name may be taken. The first free one of
    // stem, stem-1, stem-2 and so on is used, which keeps files set aside earlier.
    for (int n = 1; QFile::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    const bool moved = QFile::rename(m_path, aside);
    qDebug().noquote() << "Preferences file unreadable (" + problem + "), "
            + (moved ? "moved to " + aside : QStringLiteral("left in place"))
            + "; starting with empty preferences.";
    return {};
}

bool JsonFilePreferenceBackend::save(const PreferenceMap &values)
{
    // May run on the store's worker thread: it touches only its argument and m_path, which stays
    // as constructed. An empty error text means success.
    const QString error = AtomicFileWriter::write(m_path, encode(values));
    if (!error.isEmpty()) {
        qDebug().noquote() << "Preferences save error: " + error;
        return false;
    }
    return true;
}

} // namespace quorvalin
