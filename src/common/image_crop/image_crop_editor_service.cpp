#include "common/image_crop/image_crop_editor_service.h"

#include "common/image_crop/image_crop_editor_exception.h"
#include "platform/errors/state_error.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

QRectF imageCropRectOnDecoded(const QRectF &pixelRect, int imageWidth, int imageHeight, const QSize &decoded)
{
    // The caller's rectangle is in pixels of the image it was shown; a decoder that gives
    // another size gets the same part of its picture.
    if (imageWidth <= 0 || imageHeight <= 0 || (decoded.width() == imageWidth && decoded.height() == imageHeight))
        return pixelRect;
    const double sx = double(decoded.width()) / imageWidth;
    const double sy = double(decoded.height()) / imageHeight;
    return QRectF(pixelRect.left() * sx, pixelRect.top() * sy, pixelRect.width() * sx, pixelRect.height() * sy);
}

} // namespace

ImageCropEditorService::ImageCropEditorService()
{
    // The reader's limit is process-wide (128 MB unless set), and would refuse a 48-megapixel
    // photo; decode() checks the declared size against its own limit first.
    if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < kAllocationLimitMegabytes)
        QImageReader::setAllocationLimit(kAllocationLimitMegabytes);
}

ImageCropEditorService &ImageCropEditorService::instance()
{
    static ImageCropEditorService service;
    return service;
}

QImage ImageCropEditorService::decode(const QByteArray &source) const
{
    if (source.isEmpty())
        throw ImageCropEditorException::nothingToCrop(QStringLiteral("no image data"));
    QByteArray data = source;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    if (declared.isValid()) {
        if (declared.width() <= 0 || declared.height() <= 0)
            throw ImageCropEditorException::nothingToCrop(QStringLiteral("the image has no area"));
        const double megabytes = double(declared.width()) * declared.height() * 4 / (1024.0 * 1024.0);
        if (megabytes > kAllocationLimitMegabytes)
            throw ImageCropEditorException::nothingToCrop(
                QStringLiteral("the image (%1 x %2) is too large to decode").arg(declared.width()).arg(declared.height()));
    }
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw ImageCropEditorException::nothingToCrop(QStringLiteral("the image does not decode: %1").arg(reader.errorString()));
    return image;
}

ImageCropDecodedImage ImageCropEditorService::decodeForDisplay(const QByteArray &source) const
{
    const QImage image = decode(source);
    ImageCropDecodedImage decoded{image.size(), image};
    if (std::max(image.width(), image.height()) > kPreviewMaxSide)
        decoded.preview = image.scaled(kPreviewMaxSide, kPreviewMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return decoded;
}

QRectF ImageCropEditorService::sceneRectFromViewport(const QTransform &transform, const QRectF &viewportRect) const
{
    bool invertible = false;
    const QTransform inverse = transform.inverted(&invertible);
    if (!invertible)
        throw ImageCropEditorException::nothingToCrop(QStringLiteral("the view transform cannot be inverted"));
    const QPointF corners[] = {inverse.map(viewportRect.topLeft()), inverse.map(viewportRect.topRight()),
                               inverse.map(viewportRect.bottomLeft()), inverse.map(viewportRect.bottomRight())};
    double left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF &corner : corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QByteArray ImageCropEditorService::cropSceneRect(const ImageCropExportConfig &config, int imageHeight, int imageWidth,
                                                 const QRectF &pixelRect, const QByteArray &source) const
{
    const QImage image = decode(source);
    const QRectF rect = imageCropRectOnDecoded(pixelRect, imageWidth, imageHeight, image.size());

    const double left = std::clamp(rect.left(), 0.0, double(image.width()));
    const double right = std::clamp(rect.right(), 0.0, double(image.width()));
    const double top = std::clamp(rect.top(), 0.0, double(image.height()));
    const double bottom = std::clamp(rect.bottom(), 0.0, double(image.height()));
    const double width = std::ceil(right - left);
    const double height = std::ceil(bottom - top);
    // NaN (a degenerate transform) fails these tests too.
    if (!(width > 0) || !(height > 0))
        throw ImageCropEditorException::nothingToCrop(QStringLiteral("the frame lies outside the image"));

    const QImage cropped = image.copy(int(std::floor(left)), int(std::floor(top)), int(width), int(height));
    const QImage resized = cropped.scaled(config.outputWidth(), config.outputHeight(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // JPEG has no alpha: transparent parts would turn black.
    QImage flat(resized.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, resized);
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(config.jpegQuality(), 0, 100));
    if (!writer.write(flat))
        throw StateError(QStringLiteral("The cropped image could not be encoded as JPEG: %1").arg(writer.errorString()));
    return bytes;
}

QByteArray ImageCropEditorService::cropFromViewport(const QTransform &transform, const ImageCropExportConfig &config, int imageHeight,
                                                    int imageWidth, const QByteArray &source, double pixelRatio,
                                                    const QRectF &viewportRect) const
{
    const QRectF scene = sceneRectFromViewport(transform, viewportRect);
    const QRectF pixels(scene.left() * pixelRatio, scene.top() * pixelRatio, scene.width() * pixelRatio, scene.height() * pixelRatio);
    return cropSceneRect(config, imageHeight, imageWidth, pixels, source);
}

} // namespace quorvalin
