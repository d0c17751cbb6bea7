#pragma once

#include "platform/cloud/cloud_document_snapshot.h"

#include <vector>

namespace quorvalin {

// One change between two results of a live query. Added: oldIndex is -1. Removed: newIndex is
// -1. Modified: both set (the document may also have moved). Changes come in the order in which
// applying them one by one to the old list gives the new one: removals first, then additions and
// modifications in new-index order.
struct CloudDocumentChange {
    enum class Type { Added, Modified, Removed };
    Type type = Type::Added;
    CloudDocumentSnapshot document;
    int oldIndex = -1;
    int newIndex = -1;
};

// The documents of a query in query order, and, for live snapshots, the changes since the
// previous snapshot delivered to that listener (all documents as added in the first), however
// many commits lie between the two.
// fromCache: answered from the client's cache (CloudSource::Cache), as are then all its
// documents; false for answers of the database itself.
struct CloudQuerySnapshot {
    std::vector<CloudDocumentSnapshot> documents;
    std::vector<CloudDocumentChange> changes;
    bool fromCache = false;

    bool isEmpty() const { return documents.empty(); }
    int size() const { return int(documents.size()); }
};

} // namespace quorvalin
