#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// One write of a batch or a transaction.
// Set: replaces the document with data. SetMerge: merges data into it (nested maps merged).
// Update: sets the dotted field paths; the document must exist ("not-found" otherwise).
// Delete: removes the document; nothing happens when it is absent.
// Sentinels (server timestamp, delete field, increment, array union and remove) are resolved at
// commit against the stored document.
struct CloudWrite {
    enum class Kind { Set, SetMerge, Update, Delete };
    Kind kind = Kind::Set;
    QString path;
    CloudMap data;                                     // Set and SetMerge
    std::vector<std::pair<QString, CloudValue>> fields; // Update: dotted path -> value

    static CloudWrite set(QString path, CloudMap data) { return {Kind::Set, std::move(path), std::move(data), {}}; }
    static CloudWrite merge(QString path, CloudMap data) { return {Kind::SetMerge, std::move(path), std::move(data), {}}; }
    static CloudWrite update(QString path, std::vector<std::pair<QString, CloudValue>> fields)
    {
        return {Kind::Update, std::move(path), {}, std::move(fields)};
    }
    static CloudWrite remove(QString path) { return {Kind::Delete, std::move(path), {}, {}}; }

    // Checks path and values ("invalid-argument"): a document path, no delete-field sentinel in a
    // plain set, sentinels only as field values (not inside arrays), non-empty field paths.
    void validate() const;
    // The document after this write, nothing for a deleted one. Fails with "not-found" for an
    // update of a missing document.
    std::optional<CloudMap> apply(const std::optional<CloudMap> &existing, CloudTimestamp commitTime) const;

    static QStringList splitFieldPath(const QString &dottedPath);
};

} // namespace quorvalin
