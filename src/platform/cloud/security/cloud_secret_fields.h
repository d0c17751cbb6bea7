#pragma once

#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

namespace quorvalin {

// Which top-level fields of which documents hold secrets. Patterns name documents with wildcards
// in braces, as trigger patterns do: "companies/{companyId}/offer_archive_config/{doc}".
// Thread-safe: features register on the UI thread while the writer thread commits.
class CloudSecretFields {
public:
    void addSecretFields(const QString &documentPattern, const QStringList &fieldNames);
    bool isEmpty() const;
    // The secret fields of one document.
    QStringList fieldsOf(const QString &documentPath) const;
    // The secret fields of any document of one collection.
    QStringList fieldsOfCollection(const QString &collectionPath) const;

private:
    QStringList collectFields(const std::function<bool(const QStringList &)> &patternMatches) const;

    struct Entry {
        QStringList pattern;
        QStringList fields;
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

} // namespace quorvalin
