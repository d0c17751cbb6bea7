/*
 * Reads for one transaction attempt and records, for its reads, what the commit must find
 * unchanged. The stamps gather in m_reads and m_queryReads, which runTransaction passes on with
 * the writes once the body is done. Reads ask for stored documents and do not see the attempt's
 * own writes, so they must come before the first write.
 */
#include "platform/cloud/embedded/embedded_transaction.h"

#include "platform/cloud/embedded/checked_reader.h"
#include "platform/cloud/embedded/cloud_fault_injector.h"

#include <algorithm>

namespace quorvalin {

EmbeddedTransaction::EmbeddedTransaction(CheckedReader &reader, CloudFaultInjector &faults, CloudCaller caller)
    : m_reader(reader), m_faults(faults), m_caller(std::move(caller))
{
}

QCoro::Task<CloudDocumentSnapshot> EmbeddedTransaction::get(QString documentPath)
{
    if (hasWrites())
        throw CloudException::invalidArgument(QStringLiteral("a transaction reads before it writes"));
    const CloudPath path = CloudPath::document(documentPath);
    if (!m_faults.isEmpty()) {
        auto waiting = m_faults.apply(documentPath);
        co_await waiting;
    }
    CloudDocumentSnapshot snapshot = m_reader.document(m_caller, path);
    const bool seen = std::any_of(m_reads.begin(), m_reads.end(), [&](const ReadStamp &read) { return read.path == documentPath; });
    // The first stamp stays: read at time 100 and again at 120, the document keeps stamp 100, so
    // the commit can tell that it changed.
    if (!seen) {
        // A missing document is stamped without a time, so that its creation before the commit can
        // be told from no change.
        m_reads.push_back(
            ReadStamp{documentPath, snapshot.exists ? std::optional<qint64>(snapshot.updateTime.microsecondsSinceEpoch()) : std::nullopt});
    }
    co_return snapshot;
}

QCoro::Task<CloudQuerySnapshot> EmbeddedTransaction::query(CloudQuery query)
{
    if (hasWrites())
        throw CloudException::invalidArgument(QStringLiteral("a transaction reads before it writes"));
    query.validate();
    if (!m_faults.isEmpty()) {
        auto waiting = m_faults.apply(query.collectionPath());
        co_await waiting;
    }
    CloudQuerySnapshot snapshot;
    snapshot.documents = m_reader.query(m_caller, query);
    QueryReadStamp stamp{query, {}};
    stamp.answer.reserve(snapshot.documents.size());
    for (const CloudDocumentSnapshot &document : snapshot.documents)
        stamp.answer.push_back(ReadStamp{document.path, document.updateTime.microsecondsSinceEpoch()});
    // An empty answer is stamped too, so that documents which come to match can be noticed.
    m_queryReads.push_back(std::move(stamp));
    co_return snapshot;
}

} // namespace quorvalin
