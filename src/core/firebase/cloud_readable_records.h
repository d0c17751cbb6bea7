#pragma once

#include "core/firebase/cloud_decoded_document.h"
#include "platform/cloud/cloud_document_snapshot.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QtConcurrent>

#include <cstddef>
#include <functional>
#include <vector>

namespace quorvalin {

// Decoding the documents of a record collection for a list: an unreadable document is left out
// with one debug line (the caller's report), never fails or hides the list.
namespace CloudReadableRecords {

template <typename Record>
using Decode = std::function<CloudDecodedDocument<Record>(const CloudDocumentSnapshot &)>;
template <typename Record>
using Report = std::function<void(const CloudDecodedDocument<Record> &)>;

// Up to this many documents to decode, a worker costs more than it saves.
inline constexpr std::size_t kInlineDecodeLimit = 32;

// Plain work on plain values: runs on any thread when decode does.
template <typename Record>
std::vector<CloudDecodedDocument<Record>> decodeAll(const std::vector<CloudDocumentSnapshot> &documents, const Decode<Record> &decode)
{
    std::vector<CloudDecodedDocument<Record>> decoded;
    decoded.reserve(documents.size());
    for (const CloudDocumentSnapshot &document : documents)
        decoded.push_back(decode(document));
    return decoded;
}

template <typename Record>
QFuture<std::vector<CloudDecodedDocument<Record>>> decodeAllOnWorker(std::vector<CloudDocumentSnapshot> documents, Decode<Record> decode)
{
    return QtConcurrent::run(
        [documents = std::move(documents), decode = std::move(decode)] { return decodeAll<Record>(documents, decode); });
}

// Decodes here when there are few documents, else on a worker: a first answer of thousands of
// records must not hold the UI thread.
template <typename Record>
QCoro::Task<std::vector<CloudDecodedDocument<Record>>> decodeDocuments(std::vector<CloudDocumentSnapshot> documents, Decode<Record> decode)
{
    if (documents.size() <= kInlineDecodeLimit)
        co_return decodeAll<Record>(documents, decode);
    QFuture<std::vector<CloudDecodedDocument<Record>>> decoding = decodeAllOnWorker<Record>(std::move(documents), std::move(decode));
    const std::vector<CloudDecodedDocument<Record>> decoded = co_await decoding;
    co_return decoded;
}

// The readable records in document order; report names each one left out, on this thread.
template <typename Record>
std::vector<Record> keepReadable(const std::vector<CloudDecodedDocument<Record>> &decoded, const Report<Record> &report)
{
    std::vector<Record> records;
    records.reserve(decoded.size());
    for (const CloudDecodedDocument<Record> &document : decoded) {
        if (document.record)
            records.push_back(*document.record);
        else
            report(document);
    }
    return records;
}

template <typename Record>
QCoro::Task<std::vector<Record>> readable(std::vector<CloudDocumentSnapshot> documents, Decode<Record> decode, Report<Record> report)
{
    auto decoding = decodeDocuments<Record>(std::move(documents), std::move(decode));
    const std::vector<CloudDecodedDocument<Record>> decoded = co_await decoding;
    co_return keepReadable<Record>(decoded, report);
}

} // namespace CloudReadableRecords

} // namespace quorvalin
