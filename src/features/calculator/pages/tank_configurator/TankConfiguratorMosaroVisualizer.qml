import QtQuick
import Quorvalin

// The preview card's content: the live isometric view filling the card.
TankConfiguratorIsometricView {
    objectName: "mosaroPreviewVisualizer"
    anchors.fill: parent
}
