/*
 * Runs a query as one scan of its collection, followed by sorting and decoding in memory.
 * CompiledQuery prepares the field paths once, matchesQuery tests each stored row and extracts its
 * order keys, and runQuery copies the matching rows into Candidates. Those are ordered by their
 * keys, and the ones within the limit are decoded and have their secrets opened. When one fails to
 * decode it is dropped and the selection runs again, so the answer still reaches the limit if
 * enough candidates remain.
 */
#include "platform/cloud/embedded/query_runner.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/cloud_value_codec.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/embedded/stored_documents.h"
#include "platform/cloud/security/cloud_secret_cipher.h"

#include <QDebug>

#include <algorithm>

namespace quorvalin {

namespace {

// A query prepared for scanning stored documents: field paths as UTF-8 key lists.
struct CompiledQuery {
    struct Filter {
        std::vector<QByteArray> path;
        // Points at the query's own filter, not a copy: the query must outlive the compiled form.
        const CloudQuery::Filter *filter;
        // Equality with a value whose stored form is unique is a byte comparison, with no decoding.
        std::optional<QByteArray> storedEqual;
    };
    std::vector<Filter> filters;
    std::vector<std::vector<QByteArray>> orders;

    explicit CompiledQuery(const CloudQuery &query)
    {
        for (const CloudQuery::Filter &filter : query.filters()) {
            Filter compiled{StoredDocuments::fieldKeys(filter.field), &filter, std::nullopt};
            const CloudValueType type = filter.value.type();
            // Any other operator or type leaves storedEqual empty, and CloudQuery::matches()
            // compares the extracted value.
            if (filter.op == CloudFilterOperator::Equal
                && (type == CloudValueType::Null || type == CloudValueType::Boolean || type == CloudValueType::Text
                    || type == CloudValueType::Timestamp || type == CloudValueType::Bytes))
                compiled.storedEqual = CloudValueCodec::encodeValue(filter.value);
            filters.push_back(std::move(compiled));
        }
        for (const CloudQuery::Order &order : query.orders())
            orders.push_back(StoredDocuments::fieldKeys(order.field));
    }
};

// A matching row. keys[i] belongs to the query's orders[i], and there is one for each order.
struct Candidate {
    QByteArray id;
    std::vector<CloudValue> keys;
    QByteArray data;
    qint64 createTime;
    qint64 updateTime;
};

// Whether a stored document passes the filters; its order keys go to keys.
bool matchesQuery(const CompiledQuery &compiled, const SqliteDocumentStore::Row &row, std::vector<CloudValue> &keys)
{
    for (const CompiledQuery::Filter &filter : compiled.filters) {
        if (filter.storedEqual) {
            const std::optional<QByteArrayView> stored = CloudValueCodec::locate(row.data, row.size, filter.path);
            // A missing field equals nothing here, not even null: only a stored null passes an
            // equality with null.
            if (!stored || *stored != QByteArrayView(*filter.storedEqual))
                return false;
            continue;
        }
        const std::optional<CloudValue> value = CloudValueCodec::extract(row.data, row.size, filter.path);
        if (!CloudQuery::matches(*filter.filter, value ? &*value : nullptr))
            return false;
    }
    keys.reserve(compiled.orders.size());
    for (const std::vector<QByteArray> &order : compiled.orders) {
        std::optional<CloudValue> value = CloudValueCodec::extract(row.data, row.size, order);
        // A document that lacks an order field is not in the answer, so the sort can index keys
        // without checking.
        if (!value)
            return false;
        keys.push_back(std::move(*value));
    }
    return true;
}


} // namespace

std::vector<CloudDocumentSnapshot> runQuery(SqliteDocumentStore &store, const CloudQuery &query, const CloudSecretCipher &cipher)
{
    const CompiledQuery compiled(query);
    const QString prefix = query.collectionPath() + QLatin1Char('/');
    std::vector<Candidate> candidates;
    store.scan(query.collectionPath().toUtf8(), [&](const char *id, int idSize, const SqliteDocumentStore::Row &row) {
        std::vector<CloudValue> keys;
        // Caught for each row, so a damaged document costs only itself and the scan goes on.
        try {
            if (!matchesQuery(compiled, row, keys))
                return;
        } catch (const CloudException &error) {
            qDebug().noquote() << "Cloud document" << prefix + QString::fromUtf8(id, idSize) << "cannot be read:" << error.what();
            return;
        }
        // The byte arrays are copies, so candidates stay usable after the scan has moved on.
        candidates.push_back(Candidate{QByteArray(id, idSize), std::move(keys), QByteArray(row.data, row.size), row.createTime,
                                       row.updateTime});
    });

    const std::vector<CloudQuery::Order> &orders = query.orders();
    // The id breaks ties in the direction of the last order: if that is descending, "b" comes
    // before "a" among equal keys. Without orders, ids ascend.
    const bool idDescending = !orders.empty() && orders.back().descending;
    const auto before = [&](const Candidate &a, const Candidate &b) {
        for (size_t i = 0; i < orders.size(); ++i) {
            const int c = CloudValue::compare(a.keys[i], b.keys[i]);
            if (c != 0)
                return orders[i].descending ? c > 0 : c < 0;
        }
        // Compares UTF-8 bytes. With distinct ids no two candidates tie, so the unstable sorts
        // below give one definite order.
        const int c = a.id.compare(b.id);
        return idDescending ? c > 0 : c < 0;
    };
    // Only the documents within the limit are decoded; one that turns out damaged makes room for
    // the next, so the order is settled again without it.
    for (;;) {
        size_t count = candidates.size();
        if (query.limitCount() && size_t(*query.limitCount()) < candidates.size()) {
            const size_t limit = size_t(*query.limitCount());
            if (query.limitsToLast()) {
                // The last documents of the order, still given in query order.
                const auto after = [&](const Candidate &a, const Candidate &b) { return before(b, a); };
                // With keys 1 to 5 and a limit of 2, the backward sort puts 5, 4 in front and the
                // reversal makes them 4, 5.
                std::partial_sort(candidates.begin(), candidates.begin() + qsizetype(limit), candidates.end(), after);
                std::reverse(candidates.begin(), candidates.begin() + qsizetype(limit));
            } else {
                // Candidates past the limit are left unordered but kept, as replacements for
                // damaged ones.
                std::partial_sort(candidates.begin(), candidates.begin() + qsizetype(limit), candidates.end(), before);
            }
            count = limit;
        } else {
            std::sort(candidates.begin(), candidates.end(), before);
        }
        std::vector<CloudDocumentSnapshot> documents;
        documents.reserve(count);
        std::vector<size_t> damaged;
        for (size_t i = 0; i < count; ++i) {
            const Candidate &candidate = candidates[i];
            CloudDocumentSnapshot snapshot;
            snapshot.id = QString::fromUtf8(candidate.id);
            snapshot.path = prefix + snapshot.id;
            snapshot.exists = true;
            try {
                snapshot.data = StoredDocuments::decode(snapshot.path, candidate.data.constData(), int(candidate.data.size()),
                                                        &store.keyNames());
            } catch (const CloudException &) {
                damaged.push_back(i);
                continue;
            }
            // Outside the try: an exception from here leaves runQuery rather than marking the
            // document as damaged.
            cipher.open(snapshot.path, snapshot.data);
            snapshot.createTime = CloudTimestamp(candidate.createTime);
            snapshot.updateTime = CloudTimestamp(candidate.updateTime);
            documents.push_back(std::move(snapshot));
        }
        // Another round comes only after at least one candidate was erased, so the loop ends. It
        // decodes its documents afresh.
        if (damaged.empty())
            return documents;
        // Erased from the back so that the remaining indexes stay valid: with 1 and 3 damaged,
        // erasing 3 first leaves 1 in place.
        for (auto it = damaged.rbegin(); it != damaged.rend(); ++it)
            candidates.erase(candidates.begin() + qsizetype(*it));
    }
}

} // namespace quorvalin
