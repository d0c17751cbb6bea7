#pragma once

#include <QImage>
#include <QSize>

namespace quorvalin {

// A source decoded for display: its size in pixels, as the export sees it, and the picture the
// screen draws (the decoded image, made smaller when a side exceeds what one texture holds).
struct ImageCropDecodedImage {
    QSize pixelSize;
    QImage preview;
};

} // namespace quorvalin
