/*
 * Tries the item's own rectangle first and falls back on a whole screen: the window's, else the
 * primary one, else an empty rectangle.
 */
#include "common/utils/share_position_origin.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

namespace quorvalin {

namespace {

QRectF wholeScreen(const QQuickItem *item)
{
    QScreen *screen = nullptr;
    if (item && item->window())
        screen = item->window()->screen();
    if (!screen && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return QRectF(0, 0, screen->size().width(), screen->size().height());
}

} // namespace

QRectF sharePositionOriginOf(const QQuickItem *item)
{
    if (item && item->window()) {
        const QRectF box(item->mapToGlobal(QPointF(0, 0)), QSizeF(item->width(), item->height()));
        // Strict comparisons turn away zero and negative sizes, so an item not yet laid out gets
        // the screen instead.
        if (box.left() < box.right() && box.top() < box.bottom())
            return box;
    }
    return wholeScreen(item);
}

} // namespace quorvalin
