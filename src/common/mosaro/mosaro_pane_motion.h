#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Which trailing-pane animation a change of a pane row's list plays: a new last column slides in
// when the row grew, the old one plays its exit when the row shrank; swapping the record shown
// in the same kind of pane plays nothing.
namespace MosaroPaneMotion {

enum class Kind { None, Opening, Closing };

struct PaneIdentity {
    // The pane's own key, when its caller gave one.
    std::optional<QString> key;
    // The kind of pane, compared only when neither side has a key.
    QString type;
};

struct RowShape {
    int paneCount = 0;
    int capacity = 1;
    // The last pane of the list; nothing for an empty list.
    std::optional<PaneIdentity> lastPane;
};

// The last pane when the row shows more than one column, else none.
std::optional<PaneIdentity> trailingPane(const RowShape &row);
bool isSamePane(const std::optional<PaneIdentity> &a, const std::optional<PaneIdentity> &b);
Kind motionFor(const RowShape &before, const RowShape &after);

} // namespace MosaroPaneMotion

} // namespace quorvalin
