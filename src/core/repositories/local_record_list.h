#pragma once

#include "core/repositories/company_bound_preference.h"
#include "platform/preferences/preference_store.h"

#include <QDebug>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// The records of one kind in the preference store: under one key a list of texts, each the JSON
// map of one record, newest first, matched by the "id" of their map. The list belongs to one
// company, whose id is kept under a second key: once another company is active the list is
// cleared before anything reads or writes it.
//
// Every write reads, changes and stores the whole list with no wait in between, and the store
// works on memory at once: overlapping writes follow one another and none is lost. An entry
// that cannot be read is left out of what is read (one debug line naming it) and kept as it is
// by writes of other records.
template <typename Record>
class LocalRecordList {
public:
    // A stored map as read: its record, or why it does not read.
    struct Read {
        std::optional<Record> record;
        QString failure;
    };

    struct Form {
        QString valueKey;
        QString ownerKey;
        // Reads a stored map; a record that does not read answers its failure.
        std::function<Read(const nlohmann::ordered_json &)> read;
        // The stored text of a record, and its id.
        std::function<QString(const Record &)> write;
        std::function<QString(const Record &)> idOf;
        // How the debug lines name the kind: "offer", "offers", "Offer".
        QString one;
        QString many;
        QString capitalized;
    };

    // Null store: the installation's at each call; an empty resolver: CompanyContext.
    LocalRecordList(Form form, PreferenceStore *preferences, CompanyBoundPreference::CompanyResolver company)
        : m_form(std::move(form)), m_preferences(preferences), m_company(std::move(company))
    {
    }

    PreferenceStore &preferences() const { return m_preferences ? *m_preferences : PreferenceStore::instance(); }
    std::optional<QString> activeCompany() const { return m_company ? m_company() : CompanyBoundPreference::activeCompany(); }

    // The list of the active company: the list of another one is cleared first.
    QStringList entries() const
    {
        PreferenceStore &store = preferences();
        if (CompanyBoundPreference::claim(store, m_form.valueKey, m_form.ownerKey, activeCompany()))
            qDebug().noquote() << QStringLiteral("Cleared the %1 saved locally for another company").arg(m_form.many);
        return store.getStringList(m_form.valueKey).value_or(QStringList());
    }

    // Every readable record in store order.
    std::vector<Record> readAll() const
    {
        const QStringList texts = entries();
        std::vector<Record> records;
        records.reserve(size_t(texts.size()));
        for (int i = 0; i < texts.size(); ++i) {
            Entry entry = readEntry(texts.at(i));
            if (entry.read.record)
                records.push_back(std::move(*entry.read.record));
            else
                reportSkipped(entry, i);
        }
        return records;
    }

    // The first entry with the id; none when it does not read (with its line).
    std::optional<Record> readById(const QString &id) const
    {
        const QStringList texts = entries();
        for (int i = 0; i < texts.size(); ++i) {
            if (idOf(texts.at(i)) != id)
                continue;
            Entry entry = readEntry(texts.at(i));
            if (!entry.read.record)
                reportSkipped(entry, i);
            return entry.read.record;
        }
        return std::nullopt;
    }

    // Whether an entry has the id, also one that no longer reads.
    bool holdsId(const QString &id) const
    {
        const QStringList texts = entries();
        return std::any_of(texts.begin(), texts.end(), [&id](const QString &text) { return idOf(text) == id; });
    }

    // Replaces the entry of the record's id, or puts the record first.
    void store(const Record &record) const
    {
        QStringList texts = entries();
        const QString id = m_form.idOf(record);
        const QString text = m_form.write(record);
        bool replaced = false;
        for (QString &stored : texts) {
            if (idOf(stored) == id) {
                stored = text;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            texts.prepend(text);
        preferences().setStringList(m_form.valueKey, texts);
        qDebug().noquote() << QStringLiteral("%1 successfully saved locally: ").arg(m_form.capitalized) + id;
    }

    void remove(const QString &id) const
    {
        QStringList texts = entries();
        texts.removeIf([&id](const QString &text) { return idOf(text) == id; });
        preferences().setStringList(m_form.valueKey, texts);
        qDebug().noquote() << QStringLiteral("%1 successfully deleted locally: ").arg(m_form.capitalized) + id;
    }

private:
    // One stored text: the "id" of its map when it has one, and the record when it reads.
    struct Entry {
        std::optional<QString> id;
        Read read;
    };

    static std::optional<nlohmann::ordered_json> parse(const QString &text)
    {
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
        if (json.is_discarded() || !json.is_object())
            return std::nullopt;
        return json;
    }

    static std::optional<QString> idIn(const nlohmann::ordered_json &json)
    {
        const auto id = json.find("id");
        if (id == json.end() || !id->is_string())
            return std::nullopt;
        return QString::fromStdString(id->template get<std::string>());
    }

    // Only the "id" is needed to find an entry; reading all of it would refuse a damaged one.
    static std::optional<QString> idOf(const QString &text)
    {
        const std::optional<nlohmann::ordered_json> json = parse(text);
        if (!json)
            return std::nullopt;
        return idIn(*json);
    }

    Entry readEntry(const QString &text) const
    {
        Entry entry;
        const std::optional<nlohmann::ordered_json> json = parse(text);
        if (!json) {
            entry.read.failure = QStringLiteral("not a JSON map");
            return entry;
        }
        entry.id = idIn(*json);
        entry.read = m_form.read(*json);
        return entry;
    }

    void reportSkipped(const Entry &entry, int index) const
    {
        const QString name = entry.id ? *entry.id : QStringLiteral("entry %1").arg(index);
        qDebug().noquote() << QStringLiteral("Skipped a locally saved %1 that cannot be read: %2 (%3)").arg(m_form.one, name, entry.read.failure);
    }

    Form m_form;
    PreferenceStore *m_preferences = nullptr;
    CompanyBoundPreference::CompanyResolver m_company;
};

} // namespace quorvalin
