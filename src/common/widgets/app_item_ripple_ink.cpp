/*
 * Paints up to two translucent layers, a highlight over the whole item and a circle, inside one
 * outline whose corners can have different radii. Each setter drops an unchanged value; otherwise
 * it stores the value and emits one of two signals. The constructor ties both signals to update(),
 * so a property change schedules a later paint(), which works only from the stored members and the
 * item's size.
 */
#include "common/widgets/app_item_ripple_ink.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvalin {

namespace {

// A rectangle with its own radius at each corner.
QPainterPath roundedPath(const QRectF &rect, const AppItemRippleGeometry::CornerRadii &r)
{
    // The outline runs clockwise from the top edge. Each arc sits in a box of side 2r at its
    // corner. Qt counts angles counter-clockwise from three o'clock, so a sweep of -90 turns
    // clockwise: the top right arc goes from 90 (top) to 0 (right). A radius of 0 gives an empty
    // box and leaves a square corner.
    QPainterPath path;
    path.moveTo(rect.left() + r.topLeft, rect.top());
    path.lineTo(rect.right() - r.topRight, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r.topRight, rect.top(), 2 * r.topRight, 2 * r.topRight), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - r.bottomRight);
    path.arcTo(QRectF(rect.right() - 2 * r.bottomRight, rect.bottom() - 2 * r.bottomRight, 2 * r.bottomRight,
                      2 * r.bottomRight),
               0, -90);
    path.lineTo(rect.left() + r.bottomLeft, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r.bottomLeft, 2 * r.bottomLeft, 2 * r.bottomLeft), 270, -90);
    path.lineTo(rect.left(), rect.top() + r.topLeft);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r.topLeft, 2 * r.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

AppItemRippleInk::AppItemRippleInk(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAntialiasing(true);
    connect(this, &AppItemRippleInk::paintChanged, this, [this] { update(); });
    connect(this, &AppItemRippleInk::groupPositionChanged, this, [this] { update(); });
}

void AppItemRippleInk::paint(QPainter *painter)
{
    const bool hover = m_hoverOpacity > 0 && m_hoverColor.alpha() > 0;
    const bool ripple = m_rippleOpacity > 0 && m_rippleRadius > 0 && m_splashColor.alpha() > 0;
    // With both opacities at their default of 0 this returns before the clip path is built.
    if (!hover && !ripple)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The clip has to be set before either layer, since the circle may reach past the item's
    // edges.
    painter->setClipPath(roundedPath(QRectF(0, 0, width(), height()), AppItemRippleGeometry::clipRadii(m_groupPosition, m_cornerRadius)));
    if (hover) {
        // The opacity multiplies the colour's own alpha: 0.5 with an alpha of 128 out of 255
        // covers about a quarter.
        painter->setOpacity(m_hoverOpacity);
        painter->fillRect(QRectF(0, 0, width(), height()), m_hoverColor);
    }
    if (ripple) {
        // Replaces the highlight's opacity rather than multiplying with it, so the two layers fade
        // independently.
        painter->setOpacity(m_rippleOpacity);
        painter->setBrush(m_splashColor);
        painter->drawEllipse(m_rippleCenter, m_rippleRadius, m_rippleRadius);
    }
}

template <typename T> void AppItemRippleInk::assign(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT paintChanged();
}

void AppItemRippleInk::setGroupPosition(AppItemRippleGeometry::GroupPosition position)
{
    if (position == m_groupPosition)
        return;
    m_groupPosition = position;
    Q_EMIT groupPositionChanged();
}

void AppItemRippleInk::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    // The radius shares this signal because it feeds the same clip outline as the group position.
    Q_EMIT groupPositionChanged();
}

void AppItemRippleInk::setHoverColor(const QColor &color) { assign(m_hoverColor, color); }
void AppItemRippleInk::setHoverOpacity(double opacity) { assign(m_hoverOpacity, opacity); }
void AppItemRippleInk::setSplashColor(const QColor &color) { assign(m_splashColor, color); }
void AppItemRippleInk::setRippleCenter(const QPointF &center) { assign(m_rippleCenter, center); }
void AppItemRippleInk::setRippleRadius(double radius) { assign(m_rippleRadius, radius); }
void AppItemRippleInk::setRippleOpacity(double opacity) { assign(m_rippleOpacity, opacity); }

} // namespace quorvalin
