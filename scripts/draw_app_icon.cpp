// Draws the application icon (assets/images/app_icon.png): a modular panel water tank, its
// front and side walls made of square bolted panels, on two skids, over a rounded blue tile.
// Built and run by scripts/draw-app-icon.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>

namespace {

constexpr int kIconSize = 512;

QColor rgb(const char *hex) { return QColor(QString::fromLatin1(hex)); }

// One wall of panels: the quadrilateral spanned by origin, the column step u and the row step v.
void drawPanelWall(QPainter &painter, QPointF origin, QPointF u, QPointF v, int columns, int rows,
                   const QColor &panel, const QColor &inset, const QColor &flange)
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QPointF corner = origin + u * column + v * row;
            const QPolygonF face{corner, corner + u, corner + u + v, corner + v};
            painter.setPen(Qt::NoPen);
            painter.setBrush(panel);
            painter.drawPolygon(face);
            // The pressed square in the middle of each panel.
            const QPointF a = corner + u * 0.2 + v * 0.2;
            const QPolygonF dimple{a, a + u * 0.6, a + u * 0.6 + v * 0.6, a + v * 0.6};
            painter.setBrush(inset);
            painter.drawPolygon(dimple);
        }
    }
    // Flanges between the panels and round the wall, with a bolt at every crossing.
    QPen pen(flange, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (int column = 0; column <= columns; ++column)
        painter.drawLine(origin + u * column, origin + u * column + v * rows);
    for (int row = 0; row <= rows; ++row)
        painter.drawLine(origin + v * row, origin + v * row + u * columns);
    painter.setPen(Qt::NoPen);
    painter.setBrush(flange.darker(135));
    for (int column = 0; column <= columns; ++column)
        for (int row = 0; row <= rows; ++row)
            painter.drawEllipse(origin + u * column + v * row, 6.5, 6.5);
}

QImage drawIcon()
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The tile.
    QLinearGradient ground(0, 16, 0, 496);
    ground.setColorAt(0, rgb("#2370a3"));
    ground.setColorAt(1, rgb("#0f3350"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(16, 16, 480, 480), 108, 108);

    // The tank in a three-quarter view: front wall 3 × 2 panels, side wall 2 × 2 going back.
    const QPointF front(96, 196);
    const QPointF across(76, 0);
    const QPointF down(0, 92);
    const QPointF back(44, -36);
    const QPointF frontTopRight = front + across * 3;

    // Roof.
    const QPolygonF roof{front, frontTopRight, frontTopRight + back * 2, front + back * 2};
    painter.setBrush(rgb("#f4f8fb"));
    painter.drawPolygon(roof);
    painter.setPen(QPen(rgb("#a9bccb"), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(roof);
    // The roof hatch.
    const QPointF hatch = front + across * 1.1 + back * 0.55;
    const QPolygonF lid{hatch, hatch + across * 0.8, hatch + across * 0.8 + back * 0.9, hatch + back * 0.9};
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgb("#c9d7e2"));
    painter.drawPolygon(lid);

    drawPanelWall(painter, front, across, down, 3, 2, rgb("#e9f0f5"), rgb("#d5e1ea"), rgb("#9fb3c4"));
    drawPanelWall(painter, frontTopRight, back, down, 2, 2, rgb("#bfd0dd"), rgb("#aec2d2"), rgb("#8aa1b4"));

    // The water mark on the middle front panel: a drop.
    const QPointF centre = front + across * 1.5 + down * 1.05;
    QPainterPath drop;
    drop.moveTo(centre + QPointF(0, -44));
    drop.cubicTo(centre + QPointF(10, -26), centre + QPointF(30, -8), centre + QPointF(30, 12));
    drop.cubicTo(centre + QPointF(30, 30), centre + QPointF(16, 42), centre + QPointF(0, 42));
    drop.cubicTo(centre + QPointF(-16, 42), centre + QPointF(-30, 30), centre + QPointF(-30, 12));
    drop.cubicTo(centre + QPointF(-30, -8), centre + QPointF(-10, -26), centre + QPointF(0, -44));
    QLinearGradient water(centre + QPointF(0, -44), centre + QPointF(0, 42));
    water.setColorAt(0, rgb("#5cc8f0"));
    water.setColorAt(1, rgb("#1f86bf"));
    painter.setBrush(water);
    painter.drawPath(drop);

    // Two skids under the tank.
    const qreal base = front.y() + down.y() * 2 + 8;
    painter.setBrush(rgb("#0b2236"));
    painter.drawRoundedRect(QRectF(front.x() - 10, base, across.x() * 3 + back.x() * 2 + 20, 18), 6, 6);
    painter.setBrush(rgb("#f2b134"));
    painter.drawRoundedRect(QRectF(front.x() + 20, base + 2, 34, 12), 3, 3);
    painter.drawRoundedRect(QRectF(front.x() + across.x() * 3 + back.x() * 2 - 54, base + 2, 34, 12), 3, 3);
    painter.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_app_icon OUT.png\n");
        return 2;
    }
    if (!drawIcon().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
