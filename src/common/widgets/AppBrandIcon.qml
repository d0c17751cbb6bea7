import QtQuick
import Quorvalin

// The application's icon image, size × size.
Image {
    property real size: 24

    width: size
    height: size
    source: AppAssets.brandIcon
    // Decoded at the size it is drawn (in the screen's pixels), so that it is sharp without
    // mipmaps: their generation and trilinear sampling cost Mesa's software renderer about
    // 120 ms in the splash's first frame. Every place gives a fixed size.
    sourceSize: Qt.size(size, size)
    fillMode: Image.PreserveAspectFit
    smooth: true
}
