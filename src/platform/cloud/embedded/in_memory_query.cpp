/*
 * Answers a query over a list of documents by filtering with matches, sorting with before and
 * cutting to the limit, in that order, so that the limit counts only matching documents.
 */
#include "platform/cloud/embedded/in_memory_query.h"

#include <algorithm>

namespace quorvalin {

namespace InMemoryQuery {

bool matches(const CloudQuery &query, const CloudDocumentSnapshot &document)
{
    // The last slash must sit where the collection path ends, which admits direct children only:
    // for "companies" (9 characters), "companies/a" has it at index 9, but "companies/a/items/b"
    // at 17.
    const qsizetype slash = document.path.lastIndexOf(QLatin1Char('/'));
    return document.exists && slash == query.collectionPath().size() && document.path.startsWith(query.collectionPath())
        && query.matches(document.data);
}

bool before(const CloudQuery &query, const CloudDocumentSnapshot &a, const CloudDocumentSnapshot &b)
{
    const std::vector<CloudQuery::Order> &orders = query.orders();
    for (const CloudQuery::Order &order : orders) {
        const CloudValue *first = a.data.findPath(order.field);
        const CloudValue *second = b.data.findPath(order.field);
        if (!first || !second) {
            // Exactly one field is missing here: that document sorts first when ascending and last
            // when descending. When both are missing, the next ordering decides.
            if (first != second)
                return order.descending ? bool(first) : bool(second);
            continue;
        }
        const int c = CloudValue::compare(*first, *second);
        if (c != 0)
            return order.descending ? c > 0 : c < 0;
    }
    // The store keeps ids as UTF-8, whose byte order differs from QString's UTF-16 order.
    const int c = a.id.toUtf8().compare(b.id.toUtf8());
    // Without orderings the ids ascend. Equal ids give false both ways, as std::sort requires.
    return !orders.empty() && orders.back().descending ? c > 0 : c < 0;
}

std::vector<CloudDocumentSnapshot> run(const CloudQuery &query, std::vector<CloudDocumentSnapshot> documents)
{
    std::erase_if(documents, [&](const CloudDocumentSnapshot &document) { return !matches(query, document); });
    std::sort(documents.begin(), documents.end(),
              [&](const CloudDocumentSnapshot &a, const CloudDocumentSnapshot &b) { return before(query, a, b); });
    // With five matches and a limit of 2, the first two stay, or with limitsToLast the fourth and
    // fifth.
    if (query.limitCount() && size_t(*query.limitCount()) < documents.size()) {
        const auto keep = qsizetype(*query.limitCount());
        // The last documents of the order, still given in query order.
        if (query.limitsToLast())
            documents.erase(documents.begin(), documents.end() - keep);
        else
            documents.erase(documents.begin() + keep, documents.end());
    }
    return documents;
}

} // namespace InMemoryQuery

} // namespace quorvalin
