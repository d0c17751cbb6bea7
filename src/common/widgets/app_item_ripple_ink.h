/*
 * Declares a painted Qt Quick item whose look is set entirely through properties. The properties
 * fall into two sets with one signal each: those that shape the clip outline and those that fill
 * it. Either signal leads to a repaint, so callers set values and never ask for a paint
 * themselves.
 */
#pragma once

#include "common/widgets/app_item_ripple_geometry.h"

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The layers AppItemRipple draws over its item: the hover highlight and the ripple, both clipped
// to the corners the item has in its group. It takes no pointer events.
class AppItemRippleInk : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvalin::AppItemRippleGeometry::GroupPosition groupPosition READ groupPosition WRITE setGroupPosition NOTIFY groupPositionChanged)
    // Not negative: the same radius on every corner, whatever the group position says.
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY groupPositionChanged)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor NOTIFY paintChanged)
    Q_PROPERTY(double hoverOpacity READ hoverOpacity WRITE setHoverOpacity NOTIFY paintChanged)
    Q_PROPERTY(QColor splashColor READ splashColor WRITE setSplashColor NOTIFY paintChanged)
    Q_PROPERTY(QPointF rippleCenter READ rippleCenter WRITE setRippleCenter NOTIFY paintChanged)
    Q_PROPERTY(double rippleRadius READ rippleRadius WRITE setRippleRadius NOTIFY paintChanged)
    Q_PROPERTY(double rippleOpacity READ rippleOpacity WRITE setRippleOpacity NOTIFY paintChanged)

public:
    explicit AppItemRippleInk(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    AppItemRippleGeometry::GroupPosition groupPosition() const { return m_groupPosition; }
    double cornerRadius() const { return m_cornerRadius; }
    QColor hoverColor() const { return m_hoverColor; }
    double hoverOpacity() const { return m_hoverOpacity; }
    QColor splashColor() const { return m_splashColor; }
    QPointF rippleCenter() const { return m_rippleCenter; }
    double rippleRadius() const { return m_rippleRadius; }
    double rippleOpacity() const { return m_rippleOpacity; }

    void setGroupPosition(AppItemRippleGeometry::GroupPosition position);
    void setCornerRadius(double radius);
    void setHoverColor(const QColor &color);
    // Used as a QPainter opacity, so the useful range is 0 to 1; the value is stored unclamped,
    // and 0 or less skips the layer.
    void setHoverOpacity(double opacity);
    void setSplashColor(const QColor &color);
    // In the item's own coordinates, with (0, 0) at its top left corner.
    void setRippleCenter(const QPointF &center);
    // In the item's units; at 0 or less no circle is drawn, whatever its opacity.
    void setRippleRadius(double radius);
    void setRippleOpacity(double opacity);

Q_SIGNALS:
    // Emitted for a new corner radius too, so a handler cannot tell from the signal which of the
    // two changed.
    void groupPositionChanged();
    void paintChanged();

private:
    // Stores a differing value and emits paintChanged(). Its body is in the .cpp, so it can be
    // used only there.
    template <typename T> void assign(T &member, const T &value);

    AppItemRippleGeometry::GroupPosition m_groupPosition = AppItemRippleGeometry::GroupPosition::NotInGroup;
    // Negative by default, so no uniform radius is in force until one is set.
    double m_cornerRadius = -1;
    QColor m_hoverColor;
    double m_hoverOpacity = 0;
    QColor m_splashColor;
    QPointF m_rippleCenter;
    double m_rippleRadius = 0;
    double m_rippleOpacity = 0;
};

} // namespace quorvalin
