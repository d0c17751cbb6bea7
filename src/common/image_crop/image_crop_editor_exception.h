#pragma once

#include "platform/errors/coded_exception.h"

namespace quorvalin {

// Nothing can be cropped: the source does not decode (or is too large to decode), the frame lies
// wholly outside the image, or no image is loaded. The editor answers with its crop-error text.
class ImageCropEditorException : public CodedException {
public:
    static ImageCropEditorException nothingToCrop(const QString &message = {})
    {
        return ImageCropEditorException(QStringLiteral("nothing-to-crop"), message);
    }

private:
    using CodedException::CodedException;
};

} // namespace quorvalin
