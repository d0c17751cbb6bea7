/*
 * Compares a pane row before and after a change and picks the animation from the pane count and
 * the identity of the trailing pane.
 */
#include "common/mosaro/mosaro_pane_motion.h"

#include <QtGlobal>

namespace quorvalin::MosaroPaneMotion {

std::optional<PaneIdentity> trailingPane(const RowShape &row)
{
    if (qMin(row.paneCount, row.capacity) <= 1)
        return std::nullopt;
    return row.lastPane;
}

bool isSamePane(const std::optional<PaneIdentity> &a, const std::optional<PaneIdentity> &b)
{
    if (!a || !b)
        return !a && !b;
    if (!a->key && !b->key)
        return a->type == b->type;
    // A key on one side only counts as a different pane.
    return a->key == b->key;
}

Kind motionFor(const RowShape &before, const RowShape &after)
{
    const std::optional<PaneIdentity> oldTrailing = trailingPane(before);
    const std::optional<PaneIdentity> newTrailing = trailingPane(after);
    // Going from one pane to two at capacity 2 turns no trailing pane into one, so it opens; an
    // equal count plays nothing, even with a new pane.
    const bool changed = !isSamePane(oldTrailing, newTrailing);
    if (before.paneCount < after.paneCount && newTrailing && changed)
        return Kind::Opening;
    if (after.paneCount < before.paneCount && oldTrailing && changed)
        return Kind::Closing;
    return Kind::None;
}

} // namespace quorvalin::MosaroPaneMotion
