#pragma once

#include "common/image_crop/image_crop_frame_shape.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// What the crop editor frames and what it returns: the frame's shape (and, for a rectangle, its
// width ÷ height), the exact pixel size of the result and its JPEG quality (0 to 100).
class ImageCropExportConfig {
    Q_GADGET
    QML_VALUE_TYPE(imageCropExportConfig)
    Q_PROPERTY(quorvalin::ImageCropFrameShapes::Value frameShape READ frameShape CONSTANT)
    Q_PROPERTY(double aspectRatio READ aspectRatio CONSTANT)
    Q_PROPERTY(int outputWidth READ outputWidth CONSTANT)
    Q_PROPERTY(int outputHeight READ outputHeight CONSTANT)
    Q_PROPERTY(int jpegQuality READ jpegQuality CONSTANT)

public:
    ImageCropExportConfig() = default;
    ImageCropExportConfig(ImageCropFrameShape frameShape, double aspectRatio, int outputWidth, int outputHeight, int jpegQuality)
        : m_frameShape(frameShape), m_aspectRatio(aspectRatio), m_outputWidth(outputWidth), m_outputHeight(outputHeight),
          m_jpegQuality(jpegQuality)
    {
    }

    // A round 512 × 512 user photo.
    static ImageCropExportConfig userProfilePhoto();
    // A wide 480 × 216 company logo for the offer documents.
    static ImageCropExportConfig companyLogo();

    ImageCropFrameShape frameShape() const { return m_frameShape; }
    double aspectRatio() const { return m_aspectRatio; }
    int outputWidth() const { return m_outputWidth; }
    int outputHeight() const { return m_outputHeight; }
    int jpegQuality() const { return m_jpegQuality; }

    friend bool operator==(const ImageCropExportConfig &, const ImageCropExportConfig &) = default;

private:
    ImageCropFrameShape m_frameShape = ImageCropFrameShape::Circle;
    double m_aspectRatio = 1.0;
    int m_outputWidth = 512;
    int m_outputHeight = 512;
    int m_jpegQuality = 85;
};

} // namespace quorvalin
