#pragma once

#include "platform/cloud/cloud_query_snapshot.h"

#include <vector>

namespace quorvalin {

// The changes that turn the old result of a query into the new one when applied in order:
// removals first, then additions and modifications in new-list order, each taken out at its old
// index and put in at its new index, both in the list as changed so far. A document counts as
// modified when its update time changed; documents that did not change keep their relative
// order, so they need no change of their own.
std::vector<CloudDocumentChange> snapshotDiff(const std::vector<CloudDocumentSnapshot> &oldDocuments,
                                              const std::vector<CloudDocumentSnapshot> &newDocuments);

} // namespace quorvalin
