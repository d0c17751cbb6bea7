/*
 * Checks which motion a row of panes plays when its pane list changes. A case gives the row before
 * and after as count, capacity and identity of the last pane, and the rule compares the two
 * shapes. Only a change of both the trailing pane and the count leads to a motion.
 */
#include "common/mosaro/mosaro_pane_motion.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

using MosaroPaneMotion::Kind;
using MosaroPaneMotion::PaneIdentity;
using MosaroPaneMotion::RowShape;

// The key is taken by value and moved into the identity. No key means that the pane is known by
// its type alone.
RowShape motionRow(int count, int capacity, std::optional<QString> key, const QString &type)
{
    return RowShape{count, capacity, PaneIdentity{std::move(key), type}};
}

struct PaneMotionCase {
    const char *name;
    RowShape before;
    RowShape after;
    Kind expected;
};

// The count gives the direction: 2 to 3 with a new last pane opens, 3 to 2 closes. An equal count
// plays nothing even if the key changes, and neither does a growing row whose last pane stays the
// same. An empty row filling its single column stays still too, as one column has no trailing
// pane.
TEST(MosaroPaneMotionTest, MotionOnAChangeOfThePaneList)
{
    const std::vector<PaneMotionCase> cases = {
        {"a detail opens", motionRow(1, 1, std::nullopt, "list"), motionRow(2, 2, std::nullopt, "detail"), Kind::Opening},
        {"another record of the same kind replaces the detail", motionRow(2, 2, std::nullopt, "detail"),
         motionRow(2, 2, std::nullopt, "detail"), Kind::None},
        {"a different key, same count", motionRow(2, 2, "offer-1", "detail"), motionRow(2, 2, "offer-2", "detail"), Kind::None},
        {"a linked pane opens", motionRow(2, 2, "offer-1", "detail"), motionRow(3, 3, "order-7", "linked"), Kind::Opening},
        {"the same key stays last while the row grows", motionRow(2, 2, "offer-1", "detail"),
         motionRow(3, 3, "offer-1", "detail"), Kind::None},
        {"the last pane closes", motionRow(3, 3, "order-7", "linked"), motionRow(2, 2, "offer-1", "detail"), Kind::Closing},
        {"closing back to one column", motionRow(2, 2, std::nullopt, "detail"), motionRow(1, 1, std::nullopt, "list"),
         Kind::Closing},
        {"opening from an empty row to one column", RowShape{0, 1, std::nullopt}, motionRow(1, 1, std::nullopt, "list"),
         Kind::None},
        {"a keyed pane replaces a key-less one of the same kind", motionRow(3, 3, std::nullopt, "linked"),
         motionRow(2, 2, "offer-1", "linked"), Kind::Closing},
    };
    for (const PaneMotionCase &c : cases)
        EXPECT_EQ(MosaroPaneMotion::motionFor(c.before, c.after), c.expected) << c.name;
}

TEST(MosaroPaneMotionTest, OneColumnHasNoTrailingPane)
{
    // The capacity decides, not the count: three panes in one column have no trailing pane, but in
    // two columns they do.
    EXPECT_FALSE(MosaroPaneMotion::trailingPane(motionRow(3, 1, "a", "t")).has_value());
    EXPECT_TRUE(MosaroPaneMotion::trailingPane(motionRow(3, 2, "a", "t")).has_value());
    EXPECT_TRUE(MosaroPaneMotion::isSamePane(std::nullopt, std::nullopt));
    // A missing key matches only another missing key, even when the types are equal.
    EXPECT_FALSE(MosaroPaneMotion::isSamePane(PaneIdentity{"a", "t"}, PaneIdentity{std::nullopt, "t"}));
}

} // namespace
} // namespace quorvalin
