#pragma once

#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_query.h"

#include <vector>

namespace quorvalin {

class CloudSecretCipher;
class SqliteDocumentStore;

// Answers a query from the stored documents of its collection: filters and order keys are read
// from the stored forms without decoding them, and only the documents of the answer are decoded.
// Damaged documents are left out of the answer, each with one debug line; the rest answer.
std::vector<CloudDocumentSnapshot> runQuery(SqliteDocumentStore &store, const CloudQuery &query, const CloudSecretCipher &cipher);

} // namespace quorvalin
