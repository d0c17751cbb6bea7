#include "platform/cloud/embedded/snapshot_diff.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvalin {

std::vector<CloudDocumentChange> snapshotDiff(const std::vector<CloudDocumentSnapshot> &oldDocs, const std::vector<CloudDocumentSnapshot> &newDocs)
{
    std::vector<CloudDocumentChange> changes;
    QHash<QString, const CloudDocumentSnapshot *> newById;
    for (const CloudDocumentSnapshot &doc : newDocs)
        newById.insert(doc.id, &doc);
    QHash<QString, const CloudDocumentSnapshot *> oldById;
    std::vector<QString> working;
    working.reserve(oldDocs.size());
    for (const CloudDocumentSnapshot &doc : oldDocs) {
        oldById.insert(doc.id, &doc);
        working.push_back(doc.id);
    }
    for (size_t i = 0; i < working.size();) {
        if (!newById.contains(working[i])) {
            changes.push_back(CloudDocumentChange{CloudDocumentChange::Type::Removed, *oldById.value(working[i]), int(i), -1});
            working.erase(working.begin() + qsizetype(i));
        } else {
            ++i;
        }
    }
    // Unchanged documents are settled: they already stand in new-list order. Each added or
    // modified document goes in right after the last settled document that precedes it in the
    // new list; documents still to be moved may stand between, and leave when their turn comes.
    QHash<QString, int> newIndexOf;
    QSet<QString> settled;
    for (size_t i = 0; i < newDocs.size(); ++i) {
        newIndexOf.insert(newDocs[i].id, int(i));
        const CloudDocumentSnapshot *old = oldById.value(newDocs[i].id);
        if (old && old->updateTime == newDocs[i].updateTime)
            settled.insert(newDocs[i].id);
    }
    for (size_t i = 0; i < newDocs.size(); ++i) {
        const CloudDocumentSnapshot &doc = newDocs[i];
        if (settled.contains(doc.id))
            continue;
        const CloudDocumentSnapshot *old = oldById.value(doc.id);
        int oldIndex = -1;
        if (old) {
            const auto found = std::find(working.begin(), working.end(), doc.id);
            oldIndex = int(found - working.begin());
            working.erase(found);
        }
        size_t at = 0;
        for (size_t j = 0; j < working.size(); ++j) {
            if (settled.contains(working[j]) && newIndexOf.value(working[j]) < int(i))
                at = j + 1;
        }
        working.insert(working.begin() + qsizetype(at), doc.id);
        settled.insert(doc.id);
        changes.push_back(CloudDocumentChange{old ? CloudDocumentChange::Type::Modified : CloudDocumentChange::Type::Added, doc,
                                              oldIndex, int(at)});
    }
    return changes;
}

} // namespace quorvalin
