#include "common/image_crop/image_crop_overlay_painter.h"

#include <QPainter>
#include <QPen>

namespace quorvalin {

ImageCropOverlayPainter::ImageCropOverlayPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
}

QColor ImageCropOverlayPainter::defaultSurroundColor()
{
    QColor color(Qt::black);
    color.setAlphaF(0.62f);
    return color;
}

QPainterPath ImageCropOverlayPainter::framePath(const QRectF &frame, ImageCropFrameShape shape)
{
    QPainterPath path;
    if (shape == ImageCropFrameShape::Circle)
        path.addEllipse(frame);
    else
        path.addRect(frame);
    return path;
}

QPainterPath ImageCropOverlayPainter::surroundPath(const QRectF &area, const QRectF &frame, ImageCropFrameShape shape)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(area);
    path.addPath(framePath(frame, shape));
    return path;
}

void ImageCropOverlayPainter::setFrameRect(const QRectF &rect)
{
    if (m_frameRect == rect)
        return;
    m_frameRect = rect;
    update();
    Q_EMIT frameRectChanged();
}

void ImageCropOverlayPainter::setFrameShape(ImageCropFrameShape shape)
{
    if (m_frameShape == shape)
        return;
    m_frameShape = shape;
    update();
    Q_EMIT frameShapeChanged();
}

void ImageCropOverlayPainter::setSurroundColor(const QColor &color)
{
    if (m_surroundColor == color)
        return;
    m_surroundColor = color;
    update();
    Q_EMIT surroundColorChanged();
}

void ImageCropOverlayPainter::setOutlineColor(const QColor &color)
{
    if (m_outlineColor == color)
        return;
    m_outlineColor = color;
    update();
    Q_EMIT outlineColorChanged();
}

void ImageCropOverlayPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillPath(surroundPath(QRectF(0, 0, width(), height()), m_frameRect, m_frameShape), m_surroundColor);
    if (m_frameRect.isEmpty())
        return;
    QPen pen(m_outlineColor, kOutlineWidth);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(framePath(m_frameRect, m_frameShape));
}

} // namespace quorvalin
