#pragma once

#include "core/firebase/cloud_decoded_document.h"
#include "core/firebase/cloud_readable_records.h"
#include "platform/cloud/cloud_query_snapshot.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// The records of one live query, kept decoded by document id between its snapshots: a snapshot
// decodes only the documents that are new or whose update time changed, so one changed record
// in a list of thousands costs one decode. A document that cannot be read is left out, with one
// report when it is decoded, not at every snapshot after. With DecodeEverySnapshot nothing is
// kept: every snapshot decodes (and reports) all of its documents.
//
// Not bound to a thread: a watch applies a snapshot of many new documents on a worker while
// nothing else touches the cache, and reports the unreadable ones on the UI thread afterwards.
template <typename Record>
class CloudRecordDocumentCache {
public:
    using Decoded = CloudDecodedDocument<Record>;
    using Decode = CloudReadableRecords::Decode<Record>;
    using Report = CloudReadableRecords::Report<Record>;
    enum class Reuse { KeepDecoded, DecodeEverySnapshot };

    struct Applied {
        // The readable records of the snapshot, in its order.
        std::vector<Record> records;
        // The documents decoded by this apply that cannot be read.
        std::vector<Decoded> unreadable;
    };

    // decode runs on a worker for large snapshots; report only on the thread that calls apply.
    CloudRecordDocumentCache(Decode decode, Report report, Reuse reuse = Reuse::KeepDecoded)
        : m_decode(std::move(decode)), m_report(std::move(report)), m_reuse(reuse)
    {
    }

    // How many documents of the snapshot an apply would decode.
    int changedCount(const CloudQuerySnapshot &snapshot) const
    {
        if (m_reuse == Reuse::DecodeEverySnapshot)
            return snapshot.size();
        int changed = 0;
        for (const CloudDocumentSnapshot &document : snapshot.documents) {
            const auto found = m_entries.constFind(document.id);
            if (found == m_entries.cend() || found->updateTime != document.updateTime)
                ++changed;
        }
        return changed;
    }

    // Keeps what the snapshot holds, decoding what is new or changed; reports nothing.
    Applied applyQuietly(const CloudQuerySnapshot &snapshot)
    {
        if (m_reuse == Reuse::DecodeEverySnapshot)
            return decodeWhole(snapshot);
        const quint64 generation = ++m_generation;
        if (m_entries.isEmpty())
            m_entries.reserve(qsizetype(snapshot.documents.size()));
        Applied applied;
        applied.records.reserve(snapshot.documents.size());
        for (const CloudDocumentSnapshot &document : snapshot.documents) {
            auto found = m_entries.find(document.id);
            // The update time is the document's version: the same time, the same fields.
            if (found == m_entries.end() || found->updateTime != document.updateTime) {
                ++m_decoded;
                Decoded decoded = m_decode(document);
                found = m_entries.insert(document.id, Entry{document.updateTime, decoded.record, generation});
                if (!decoded.record)
                    applied.unreadable.push_back(std::move(decoded));
            } else {
                found->generation = generation;
            }
            if (found->record)
                applied.records.push_back(*found->record);
        }
        // Documents that left the result.
        if (m_entries.size() != qsizetype(snapshot.documents.size()))
            m_entries.removeIf([generation](const typename QHash<QString, Entry>::iterator &entry) { return entry->generation != generation; });
        return applied;
    }

    // The same, reporting each document it finds unreadable.
    std::vector<Record> apply(const CloudQuerySnapshot &snapshot)
    {
        Applied applied = applyQuietly(snapshot);
        report(applied);
        return std::move(applied.records);
    }

    void report(const Applied &applied) const
    {
        for (const Decoded &decoded : applied.unreadable)
            m_report(decoded);
    }

    // Documents decoded since the cache was made.
    int decodedCount() const { return m_decoded; }

private:
    struct Entry {
        CloudTimestamp updateTime;
        std::optional<Record> record; // none: the document does not read
        quint64 generation = 0;
    };

    Applied decodeWhole(const CloudQuerySnapshot &snapshot)
    {
        Applied applied;
        applied.records.reserve(snapshot.documents.size());
        for (const CloudDocumentSnapshot &document : snapshot.documents) {
            ++m_decoded;
            Decoded decoded = m_decode(document);
            if (decoded.record)
                applied.records.push_back(std::move(*decoded.record));
            else
                applied.unreadable.push_back(std::move(decoded));
        }
        return applied;
    }

    Decode m_decode;
    Report m_report;
    Reuse m_reuse;
    QHash<QString, Entry> m_entries;
    quint64 m_generation = 0;
    int m_decoded = 0;
};

} // namespace quorvalin
