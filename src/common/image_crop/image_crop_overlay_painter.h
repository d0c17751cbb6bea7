/*
 * Holds the state of a crop overlay drawn as a Qt Quick item: the frame's rectangle and shape, and
 * the two colours. QML reads and writes them as properties, each with its own change signal for
 * bindings to follow. The path helpers are static and take their geometry as arguments, so a path
 * can be had without an item. Drawing happens in the paint override, which Qt Quick calls when the
 * item needs new content.
 */
#pragma once

#include "common/image_crop/image_crop_frame_shape.h"

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The dimmed surround of the crop frame and the frame's outline. Every pointer event passes
// through to the image below.
class ImageCropOverlayPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF frameRect READ frameRect WRITE setFrameRect NOTIFY frameRectChanged)
    Q_PROPERTY(quorvalin::ImageCropFrameShapes::Value frameShape READ frameShape WRITE setFrameShape NOTIFY frameShapeChanged)
    Q_PROPERTY(QColor surroundColor READ surroundColor WRITE setSurroundColor NOTIFY surroundColorChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY outlineColorChanged)

public:
    static constexpr double kOutlineWidth = 2;

    explicit ImageCropOverlayPainter(QQuickItem *parent = nullptr);

    // Black at 62 % opacity.
    Q_INVOKABLE static QColor defaultSurroundColor();
    // The area less the frame (even-odd): what the surround colour fills.
    static QPainterPath surroundPath(const QRectF &area, const QRectF &frame, ImageCropFrameShape shape);
    static QPainterPath framePath(const QRectF &frame, ImageCropFrameShape shape);

    QRectF frameRect() const { return m_frameRect; }
    void setFrameRect(const QRectF &rect);
    ImageCropFrameShape frameShape() const { return m_frameShape; }
    void setFrameShape(ImageCropFrameShape shape);
    QColor surroundColor() const { return m_surroundColor; }
    void setSurroundColor(const QColor &color);
    QColor outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const QColor &color);

    // May run on the scene graph's render thread while the GUI thread is blocked, so it must not
    // create or change GUI-thread objects.
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void frameRectChanged();
    void frameShapeChanged();
    void surroundColorChanged();
    void outlineColorChanged();

private:
    // Starts as a null rectangle, zero in width and height, until a frame is set.
    QRectF m_frameRect;
    ImageCropFrameShape m_frameShape = ImageCropFrameShape::Circle;
    QColor m_surroundColor = defaultSurroundColor();
    QColor m_outlineColor = Qt::white;
};

} // namespace quorvalin
