import QtQuick
import Quorvalin

// Frames the live isometric view at the given height.
MosaroCard {
    id: card

    property real previewHeight: 206
    default property alias previewContent: frame.data

    objectName: "mosaroConfiguratorPreviewCard"
    leftPadding: 0
    topPadding: 0
    rightPadding: 0
    bottomPadding: 0
    clip: true

    Item {
        id: frame
        width: parent.width
        implicitHeight: card.previewHeight
        height: card.previewHeight
    }
}
