#pragma once

#include "common/image_crop/image_crop_export_config.h"

#include <QByteArray>
#include <QImage>
#include <QMatrix4x4>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTransform>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvalin {

// The crop editor's viewport and export. The transform maps image coordinates (logical pixels
// of the decoded image) to the crop area; the frame is a rectangle of the crop area. Decoding
// for display and the export run on a worker thread; the controller is used on the UI thread.
class ImageCropEditorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvalin::ImageCropExportConfig config READ config WRITE setConfig NOTIFY configChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(QImage previewImage READ previewImage NOTIFY imageChanged)
    Q_PROPERTY(QSizeF displayImageSize READ displayImageSize NOTIFY viewportChanged)
    Q_PROPERTY(bool viewportReady READ viewportReady NOTIFY viewportChanged)
    Q_PROPERTY(double pixelRatio READ pixelRatio NOTIFY viewportChanged)
    Q_PROPERTY(double baseScale READ baseScale NOTIFY viewportChanged)
    Q_PROPERTY(double minimumScale READ minimumScale NOTIFY viewportChanged)
    Q_PROPERTY(double maximumScale READ maximumScale NOTIFY viewportChanged)
    Q_PROPERTY(QMatrix4x4 matrix READ matrix NOTIFY transformChanged)
    Q_PROPERTY(double scale READ scale NOTIFY transformChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)

public:
    // The image covering the frame, centred on it.
    struct InitialViewport {
        double baseScale = 1;
        QTransform transform;
    };

    // The crop area's margin on every side of the frame.
    static constexpr double kFrameMargin = 24;
    // The zoom limit over the scale at which the image just covers the frame.
    static constexpr double kMaximumZoom = 4;

    explicit ImageCropEditorController(QObject *parent = nullptr);
    explicit ImageCropEditorController(ImageCropExportConfig config, QObject *parent = nullptr);

    // The frame for a crop area of the given size: 24 from the sides at most, centred; a circle
    // is a square, a rectangle keeps the config's aspect ratio.
    static QRectF frameRectFor(const ImageCropExportConfig &config, const QSizeF &areaSize);
    static InitialViewport initialViewportFor(const QRectF &frame, const QSizeF &imageSize);
    // The transform zoomed by factor about a point of the crop area, its scale kept within
    // [minimumScale, maximumScale]; the point under focus stays where it is.
    static QTransform zoomedTransform(const QTransform &transform, double factor, const QPointF &focus, double minimumScale,
                                      double maximumScale);
    // A mouse wheel's turn (angle delta, 120 a notch) as a zoom factor: about 1.22 a notch.
    Q_INVOKABLE static double wheelZoomFactor(double angleDeltaY);

    const ImageCropExportConfig &config() const { return m_config; }
    void setConfig(const ImageCropExportConfig &config);

    // Keeps the bytes, drops the image shown so far and decodes the first frame of the source;
    // the viewport is set again at the next layout. Fails with ImageCropEditorException when the
    // source does not decode (the image then stays empty).
    QCoro::Task<void> loadImage(QByteArray source);
    // For the page: loadImage as fire-and-forget work; loadingFinished() follows either way, and
    // a failure then goes on to the error handler.
    Q_INVOKABLE void startLoading(const QByteArray &source);

    // Called on every layout of the crop area. Sets the initial viewport once an image is
    // decoded; later calls keep the transform.
    Q_INVOKABLE void syncViewport(const QRectF &frame, double pixelRatio);
    Q_INVOKABLE QRectF computeCropRect(const QSizeF &viewportSize) const { return frameRectFor(m_config, viewportSize); }

    // The JPEG of the part under the frame. ImageCropEditorException without a source or image,
    // or when nothing lies under the frame.
    QCoro::Task<QByteArray> exportCrop(QRectF frame);
    // For the page: exportCrop as fire-and-forget work, ignored while an export runs; ends with
    // exported(bytes) or exportFailed(cropError), cropError telling an ImageCropEditorException.
    Q_INVOKABLE void confirmCrop(const QRectF &frame);

    // The user's pan and zoom; nothing until the viewport is ready.
    Q_INVOKABLE void panBy(double dx, double dy);
    Q_INVOKABLE void zoomBy(double factor, const QPointF &focus);

    // Releases the image and the source; work still running is dropped when it ends.
    Q_INVOKABLE void dispose();

    bool hasImage() const { return !m_imageSize.isEmpty(); }
    QSize imagePixelSize() const { return m_imageSize; }
    QImage previewImage() const { return m_preview; }
    // The image's size in logical pixels (pixel size ÷ pixel ratio); 0 × 0 without an image.
    QSizeF displayImageSize() const;
    bool viewportReady() const { return m_viewportReady; }
    double pixelRatio() const { return m_pixelRatio; }
    double baseScale() const { return m_baseScale; }
    double minimumScale() const { return m_minimumScale; }
    double maximumScale() const { return m_maximumScale; }
    const QTransform &transform() const { return m_transform; }
    QMatrix4x4 matrix() const { return QMatrix4x4(m_transform); }
    double scale() const { return m_transform.m11(); }
    bool exporting() const { return m_exporting; }

Q_SIGNALS:
    void configChanged();
    void imageChanged();
    void viewportChanged();
    void transformChanged();
    void exportingChanged();
    void loadingFinished();
    void exported(const QByteArray &bytes);
    void exportFailed(bool cropError);

private:
    void setTransform(const QTransform &transform);
    void setExporting(bool exporting);

    ImageCropExportConfig m_config;
    QByteArray m_source;
    QSize m_imageSize;
    QImage m_preview;
    QTransform m_transform;
    bool m_viewportReady = false;
    bool m_exporting = false;
    double m_pixelRatio = 1;
    double m_baseScale = 1;
    double m_minimumScale = 0.1;
    double m_maximumScale = 8;
    // Counts loads, so that a decode that ends after a newer load (or dispose) is dropped.
    quint64 m_loadGeneration = 0;
};

} // namespace quorvalin
