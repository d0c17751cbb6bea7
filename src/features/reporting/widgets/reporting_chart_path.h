#pragma once

#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace quorvalin {

// One step of a chart outline. Angles are radians, 0 pointing right and growing clockwise on the
// screen; an arc is joined to the current point by a straight line.
struct ReportingChartPathStep {
    enum class Kind { Move, Line, Arc, Cubic, Close };

    Kind kind = Kind::Move;
    // The end point of a move, line or cubic step.
    QPointF point;
    QPointF control1;
    QPointF control2;
    QPointF centre;
    double radius = 0;
    double startAngle = 0;
    double sweepAngle = 0;

    bool operator==(const ReportingChartPathStep &other) const = default;
};

// A chart outline as plain steps, so that its geometry can be checked as numbers before it is
// handed to a painter.
class ReportingChartPath {
public:
    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void arc(QPointF centre, double radius, double startAngle, double sweepAngle);
    void cubicTo(QPointF control1, QPointF control2, QPointF point);
    void close();

    const std::vector<ReportingChartPathStep> &steps() const { return m_steps; }
    bool isEmpty() const { return m_steps.empty(); }

    QPainterPath toPainterPath() const;

    bool operator==(const ReportingChartPath &other) const = default;

private:
    std::vector<ReportingChartPathStep> m_steps;
};

} // namespace quorvalin
