/*
 * Records a chart outline as a list of plain steps and replays them in order into a QPainterPath.
 * Angles stay in clockwise radians in the list and are converted only during the replay, so two
 * outlines can be compared by their steps.
 */
#include "features/reporting/widgets/reporting_chart_path.h"

#include <QRectF>

#include <numbers>

namespace quorvalin {

namespace {

// QPainterPath counts degrees counter-clockwise on the screen; chart angles run clockwise.
double painterDegrees(double clockwiseRadians)
{
    // The minus sign turns the direction round: a quarter turn clockwise, pi / 2, becomes -90
    // degrees.
    return -clockwiseRadians * 180.0 / std::numbers::pi;
}

} // namespace

void ReportingChartPath::moveTo(QPointF point)
{
    // Fields that a kind of step does not use keep their defaults in all these methods, since the
    // comparison of steps covers every field.
    ReportingChartPathStep step;
    step.kind = ReportingChartPathStep::Kind::Move;
    step.point = point;
    m_steps.push_back(step);
}

void ReportingChartPath::lineTo(QPointF point)
{
    ReportingChartPathStep step;
    step.kind = ReportingChartPathStep::Kind::Line;
    step.point = point;
    m_steps.push_back(step);
}

void ReportingChartPath::arc(QPointF centre, double radius, double startAngle, double sweepAngle)
{
    // Takes the angles as given, a negative sweep running counter-clockwise; nothing is checked or
    // normalised.
    ReportingChartPathStep step;
    step.kind = ReportingChartPathStep::Kind::Arc;
    step.centre = centre;
    step.radius = radius;
    step.startAngle = startAngle;
    step.sweepAngle = sweepAngle;
    m_steps.push_back(step);
}

void ReportingChartPath::cubicTo(QPointF control1, QPointF control2, QPointF point)
{
    ReportingChartPathStep step;
    step.kind = ReportingChartPathStep::Kind::Cubic;
    step.control1 = control1;
    step.control2 = control2;
    step.point = point;
    m_steps.push_back(step);
}

void ReportingChartPath::close()
{
    ReportingChartPathStep step;
    step.kind = ReportingChartPathStep::Kind::Close;
    m_steps.push_back(step);
}

QPainterPath ReportingChartPath::toPainterPath() const
{
    QPainterPath path;
    for (const ReportingChartPathStep &step : m_steps) {
        switch (step.kind) {
        case ReportingChartPathStep::Kind::Move:
            path.moveTo(step.point);
            break;
        case ReportingChartPathStep::Kind::Line:
            path.lineTo(step.point);
            break;
        case ReportingChartPathStep::Kind::Arc: {
            // arcTo takes the square around the circle: centre (50, 50) with radius 20 gives (30,
            // 30) and a side of 40.
            const QRectF circle(step.centre.x() - step.radius, step.centre.y() - step.radius, 2 * step.radius,
                                2 * step.radius);
            // arcTo joins the arc to the current point with a line, as the outline wants.
            path.arcTo(circle, painterDegrees(step.startAngle), painterDegrees(step.sweepAngle));
            break;
        }
        case ReportingChartPathStep::Kind::Cubic:
            path.cubicTo(step.control1, step.control2, step.point);
            break;
        case ReportingChartPathStep::Kind::Close:
            // Draws a straight line back to where the current subpath began, so the outline needs
            // no lineTo for its last edge.
            path.closeSubpath();
            break;
        }
    }
    return path;
}

} // namespace quorvalin
