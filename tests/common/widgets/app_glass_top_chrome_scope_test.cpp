/*
 * Checks that an item gets its top extent from the closest active scope among its ancestors, and
 * that a scope signals a changed extent. The lookup needs parent links only, so the tests build
 * short item chains without a window.
 */
#include "common/widgets/app_glass_top_chrome_scope.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace quorvalin {
namespace {

TEST(AppGlassTopChromeScope, NearestActiveScopeAboveAnswers)
{
    auto outer = std::make_unique<AppGlassTopChromeScope>();
    outer->setExtent(56);
    // The raw pointers are owned through their parents, so deleting outer frees the whole chain.
    auto *inner = new AppGlassTopChromeScope(outer.get());
    inner->setExtent(100);
    auto *page = new QQuickItem(inner);
    auto *list = new QQuickItem(page);

    EXPECT_EQ(AppGlassTopChromeScope::maybeExtentOf(list), 100);
    // A scope does not answer for itself.
    EXPECT_EQ(AppGlassTopChromeScope::maybeExtentOf(inner), 56);
    EXPECT_EQ(AppGlassTopChromeScope::maybeExtentOf(outer.get()), std::nullopt);
    // An inactive scope is passed over and does not end the search, which goes on to the 56 of
    // outer.
    inner->setActive(false);
    EXPECT_EQ(AppGlassTopChromeScope::maybeExtentOf(list), 56);
    EXPECT_EQ(AppGlassTopChromeScope::maybeExtentOf(nullptr), std::nullopt);
}

TEST(AppGlassTopChromeScope, NotifiesOnlyADifferentExtentAndAlwaysNaN)
{
    AppGlassTopChromeScope scope;
    QSignalSpy changed(&scope, &AppGlassTopChromeScope::extentChanged);
    // A new scope already has the extent 0, so this is no change.
    scope.setExtent(0);
    EXPECT_EQ(changed.count(), 0);
    scope.setExtent(56);
    scope.setExtent(56);
    EXPECT_EQ(changed.count(), 1);
    // NaN is unequal even to itself, so both calls notify: 1 + 2 = 3.
    scope.setExtent(std::nan(""));
    scope.setExtent(std::nan(""));
    EXPECT_EQ(changed.count(), 3);
}

} // namespace
} // namespace quorvalin
