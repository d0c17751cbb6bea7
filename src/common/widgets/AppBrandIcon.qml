import QtQuick
import Quorvalin

// The application's icon image, size × size.
Image {
    property real size: 24

    width: size
    height: size
    source: AppAssets.brandIcon
    fillMode: Image.PreserveAspectFit
    smooth: true
    // The image is large; small sizes (the sidebar's 22) stay sharp through mipmaps.
    mipmap: true
}
