/*
 * Checks the rectangle that a share popup is anchored to. A sized item inside a window gives its
 * own global rectangle; a null pointer, an item outside any window or one without a size gives the
 * whole primary screen, measured from (0, 0).
 */
#include "common/utils/share_position_origin.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(SharePositionOriginTest, laidOutItemGivesItsScreenRectangle)
{
    QQuickWindow window;
    window.setGeometry(100, 50, 400, 300);
    QQuickItem item(window.contentItem());
    item.setPosition(QPointF(20, 30));
    item.setSize(QSizeF(80, 40));
    const QRectF origin = sharePositionOriginOf(&item);
    EXPECT_EQ(origin.size(), QSizeF(80, 40));
    // Taken from mapToGlobal instead of a fixed 120, 80, so the check holds wherever the platform
    // really puts the window.
    EXPECT_EQ(origin.topLeft(), item.mapToGlobal(QPointF(0, 0)));
}

TEST(SharePositionOriginTest, otherwiseTheWholeScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QRectF whole(0, 0, screen.width(), screen.height());
    EXPECT_EQ(sharePositionOriginOf(nullptr), whole);

    QQuickItem detached; // never laid out in a window
    detached.setSize(QSizeF(10, 10));
    EXPECT_EQ(sharePositionOriginOf(&detached), whole);

    QQuickWindow window;
    QQuickItem empty(window.contentItem()); // no size yet
    EXPECT_EQ(sharePositionOriginOf(&empty), whole);
}
