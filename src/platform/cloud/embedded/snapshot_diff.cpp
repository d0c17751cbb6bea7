#include "platform/cloud/embedded/snapshot_diff.h"

#include <QHash>

namespace quorvalin {

namespace {

// Counts present entries by position (a Fenwick tree): how many stand before a position, in
// logarithmic time, while entries come and go.
class PresenceCounter {
public:
    explicit PresenceCounter(size_t size) : m_tree(size + 1, 0) {}
    void add(size_t position, int by)
    {
        for (size_t i = position + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += by;
    }
    // Present entries at positions up to and including this one.
    int upTo(size_t position) const
    {
        int count = 0;
        for (size_t i = position + 1; i > 0; i -= i & (~i + 1))
            count += m_tree[i];
        return count;
    }

private:
    std::vector<int> m_tree;
};

} // namespace

// The working list goes from the old result, less its removals, to the new result. Unchanged
// documents are settled: they already stand in new-list order. The added or modified document at
// new index i goes in right after document i - 1 of the new list, which is settled by then (it was
// unchanged, or was put in place the step before); a modified one first leaves its old place.
//
// Asking each document's place in the list as changed so far would make the diff of a large
// result quadratic. Each step puts in exactly one entry, right after a known entry, so the order of
// every entry ever in the list is known beforehand: the steps are planned first, every entry gets
// its position in that order, and the places are then counted with a PresenceCounter.
std::vector<CloudDocumentChange> snapshotDiff(const std::vector<CloudDocumentSnapshot> &oldDocs, const std::vector<CloudDocumentSnapshot> &newDocs)
{
    std::vector<CloudDocumentChange> changes;
    QHash<QString, qsizetype> newIndexById;
    newIndexById.reserve(qsizetype(newDocs.size()));
    for (size_t i = 0; i < newDocs.size(); ++i)
        newIndexById.insert(newDocs[i].id, qsizetype(i));

    // Removals, at their index in the list as changed so far; the rest of the old list remains,
    // entries 0 to kept.size() - 1.
    std::vector<const CloudDocumentSnapshot *> kept;
    QHash<QString, qsizetype> keptIndexById;
    for (size_t i = 0; i < oldDocs.size(); ++i) {
        const CloudDocumentSnapshot &doc = oldDocs[i];
        if (!newIndexById.contains(doc.id)) {
            // Those before it that are still there are the ones kept.
            changes.push_back(CloudDocumentChange{CloudDocumentChange::Type::Removed, doc, int(kept.size()), -1});
        } else {
            keptIndexById.insert(doc.id, qsizetype(kept.size()));
            kept.push_back(&doc);
        }
    }

    // The plan: the entry each new document stands as at the end, and the entry each step puts
    // in after (kHead: at the front).
    constexpr size_t kNone = size_t(-1);
    const size_t kHead = kept.size() + newDocs.size();
    std::vector<size_t> entryOf(newDocs.size());
    std::vector<size_t> oldEntryOf(newDocs.size(), kNone); // for modified documents
    std::vector<size_t> putInAfter(kHead + 1, kNone);      // the entry put in right after this one
    size_t nextEntry = kept.size();
    for (size_t i = 0; i < newDocs.size(); ++i) {
        const auto found = keptIndexById.constFind(newDocs[i].id);
        const bool existed = found != keptIndexById.constEnd();
        if (existed && kept[size_t(*found)]->updateTime == newDocs[i].updateTime) {
            entryOf[i] = size_t(*found);
            continue;
        }
        if (existed)
            oldEntryOf[i] = size_t(*found);
        entryOf[i] = nextEntry++;
        putInAfter[i == 0 ? kHead : entryOf[i - 1]] = entryOf[i];
    }

    // Positions: what is put in after an entry follows it directly, ahead of what followed it.
    std::vector<size_t> position(nextEntry);
    size_t next = 0;
    const auto placeChainAfter = [&](size_t entry) {
        for (size_t e = putInAfter[entry]; e != kNone; e = putInAfter[e])
            position[e] = next++;
    };
    placeChainAfter(kHead);
    for (size_t k = 0; k < kept.size(); ++k) {
        position[k] = next++;
        placeChainAfter(k);
    }

    PresenceCounter present(nextEntry);
    for (size_t k = 0; k < kept.size(); ++k)
        present.add(position[k], 1);
    for (size_t i = 0; i < newDocs.size(); ++i) {
        if (entryOf[i] < kept.size())
            continue; // settled from the start
        int oldIndex = -1;
        if (oldEntryOf[i] != kNone) {
            oldIndex = present.upTo(position[oldEntryOf[i]]) - 1;
            present.add(position[oldEntryOf[i]], -1);
        }
        const int at = i == 0 ? 0 : present.upTo(position[entryOf[i - 1]]);
        present.add(position[entryOf[i]], 1);
        changes.push_back(CloudDocumentChange{oldIndex >= 0 ? CloudDocumentChange::Type::Modified : CloudDocumentChange::Type::Added,
                                              newDocs[i], oldIndex, at});
    }
    return changes;
}

} // namespace quorvalin
