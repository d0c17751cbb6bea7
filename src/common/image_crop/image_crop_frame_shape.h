#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The shape of the crop frame and of its outline. QML: ImageCropFrameShape.Circle, .Rectangle.
namespace ImageCropFrameShapes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ImageCropFrameShape)

enum class Value { Circle, Rectangle };
Q_ENUM_NS(Value)

} // namespace ImageCropFrameShapes

using ImageCropFrameShape = ImageCropFrameShapes::Value;

} // namespace quorvalin
