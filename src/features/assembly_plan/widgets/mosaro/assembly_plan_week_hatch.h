#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace quorvalin {

// The current week's mark behind a month-grid row: parallel lines rising to the right at 45°,
// 2 px wide with square ends, every 7 px, clipped to the row's rounded outline. Takes no input.
class AssemblyPlanWeekHatch : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    static constexpr qreal kLineWidth = 2;
    static constexpr qreal kLineStep = 7;

    explicit AssemblyPlanWeekHatch(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void radiusChanged();

private:
    QColor m_color = Qt::black;
    qreal m_radius = 0;
};

} // namespace quorvalin
