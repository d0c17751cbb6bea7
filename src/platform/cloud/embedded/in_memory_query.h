#pragma once

#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_query.h"

#include <vector>

namespace quorvalin {

// A query answered from documents held in memory (the client cache), with the same answers as
// the query runner gives from the stored documents: the filters, the ordering with its fall back
// to the id (compared as UTF-8 bytes, descending when the last ordering is), and the limits.
namespace InMemoryQuery {

// Whether the document is one of the query's collection that exists, passes the filters and has
// every ordered field.
bool matches(const CloudQuery &query, const CloudDocumentSnapshot &document);
// Whether a comes before b in the query's order; both must match the query.
bool before(const CloudQuery &query, const CloudDocumentSnapshot &a, const CloudDocumentSnapshot &b);
// The query's answer from these documents; those that do not match are left out.
std::vector<CloudDocumentSnapshot> run(const CloudQuery &query, std::vector<CloudDocumentSnapshot> documents);

} // namespace InMemoryQuery

} // namespace quorvalin
