#pragma once

#include "common/image_crop/image_crop_decoded_image.h"
#include "common/image_crop/image_crop_export_config.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QTransform>

namespace quorvalin {

// The crop editor's geometry and image work. Stateless: every function may run on a worker
// thread. Display and export decode with the same reader settings (orientation tags applied), so
// the export crops what the user framed.
class ImageCropEditorService {
public:
    // Largest decoded image accepted, in megabytes (an 8000 × 6000 photo takes 192).
    static constexpr int kAllocationLimitMegabytes = 400;
    // Longest side of the picture drawn on screen.
    static constexpr int kPreviewMaxSide = 4096;

    static ImageCropEditorService &instance();

    // The first frame of an encoded image, oriented as its tags say and at most
    // kAllocationLimitMegabytes large. ImageCropEditorException when it does not decode.
    QImage decode(const QByteArray &source) const;
    ImageCropDecodedImage decodeForDisplay(const QByteArray &source) const;

    // The image rectangle under a viewport rectangle: its corners mapped back through the
    // transform (image to viewport), bounded. ImageCropEditorException for a transform that
    // cannot be inverted.
    QRectF sceneRectFromViewport(const QTransform &transform, const QRectF &viewportRect) const;
    // The part of the source under pixelRect (in pixels of the image as decoded, which is
    // imageWidth × imageHeight), clipped to the image, stretched to the output size, flattened
    // onto white and encoded as JPEG. ImageCropEditorException when the source does not decode or
    // nothing of the rectangle lies on the image.
    QByteArray cropSceneRect(const ImageCropExportConfig &config, int imageHeight, int imageWidth, const QRectF &pixelRect,
                             const QByteArray &source) const;
    // cropSceneRect for the part under a viewport rectangle; pixelRatio turns logical image
    // coordinates into pixels.
    QByteArray cropFromViewport(const QTransform &transform, const ImageCropExportConfig &config, int imageHeight, int imageWidth,
                                const QByteArray &source, double pixelRatio, const QRectF &viewportRect) const;

private:
    ImageCropEditorService();
};

} // namespace quorvalin
