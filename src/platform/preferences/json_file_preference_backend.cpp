#include "platform/preferences/json_file_preference_backend.h"

#include "platform/clock/clock.h"
#include "platform/files/atomic_file_writer.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace quorvalin {

namespace {

constexpr int kFormat = 1;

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

PreferenceValue fromJson(const nlohmann::json &entry)
{
    if (!entry.is_object() || entry.size() != 1)
        throw std::runtime_error("a value is not a one-key object");
    const auto &[kind, v] = *entry.items().begin();
    if (kind == "bool" && v.is_boolean())
        return v.get<bool>();
    if (kind == "int" && v.is_number_integer())
        return qint64(v.get<std::int64_t>());
    if (kind == "real" && v.is_number())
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
    throw std::runtime_error("unknown value kind " + kind);
}

} // namespace

JsonFilePreferenceBackend::JsonFilePreferenceBackend(QString path) : m_path(std::move(path)) {}

QByteArray JsonFilePreferenceBackend::encode(const PreferenceMap &values)
{
    nlohmann::json entries = nlohmann::json::object();
    for (const auto &[key, value] : values)
        entries[key.toStdString()] = toJson(value);
    const nlohmann::json document = {{"format", kFormat}, {"values", entries}};
    return QByteArray::fromStdString(document.dump(1));
}

PreferenceMap JsonFilePreferenceBackend::decode(const QByteArray &text)
{
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.toStdString());
    } catch (const nlohmann::json::exception &error) {
        throw std::runtime_error(error.what());
    }
    if (!document.is_object() || document.value("format", 0) != kFormat
        || !document.contains("values") || !document["values"].is_object())
        throw std::runtime_error("not a preferences document");
    PreferenceMap values;
    for (const auto &[key, entry] : document["values"].items())
        values.emplace(QString::fromStdString(key), fromJson(entry));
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
    file.close();
    const QString stem = m_path + QStringLiteral(".corrupt-")
        + Clock::instance().nowUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = stem;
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
    const QString error = AtomicFileWriter::write(m_path, encode(values));
    if (!error.isEmpty()) {
        qDebug().noquote() << "Preferences save error: " + error;
        return false;
    }
    return true;
}

} // namespace quorvalin
