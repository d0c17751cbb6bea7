#include "common/utils/page_presence.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;

TEST(PagePresenceTest, aPageIsShownUntilItsViewGoesOrItIsMarkedGone)
{
    PagePresence presence;
    // Loads start while the page is being pushed, before it has a view.
    EXPECT_TRUE(presence.isShown());

    auto view = std::make_unique<QQuickItem>();
    EXPECT_TRUE(presence.setView(view.get()));
    EXPECT_FALSE(presence.setView(view.get()));
    EXPECT_EQ(presence.view(), view.get());
    EXPECT_TRUE(presence.isShown());

    view.reset();
    EXPECT_EQ(presence.view(), nullptr);
    EXPECT_FALSE(presence.isShown());
}

TEST(PagePresenceTest, aClearedViewOrAMarkedPageStaysGone)
{
    QQuickItem view;
    PagePresence cleared;
    cleared.setView(&view);
    EXPECT_TRUE(cleared.setView(nullptr));
    EXPECT_FALSE(cleared.isShown());

    PagePresence removed;
    removed.setView(&view);
    removed.markGone();
    EXPECT_FALSE(removed.isShown());
    // A view given again does not bring back a page its navigator removed.
    removed.setView(&view);
    EXPECT_FALSE(removed.isShown());

    PagePresence neverViewed;
    neverViewed.markGone();
    EXPECT_FALSE(neverViewed.isShown());
}
