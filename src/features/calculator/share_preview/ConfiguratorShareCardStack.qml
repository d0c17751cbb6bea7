import QtQuick
import Quorvalin

// The cards of the share picture, one below the other at the picture's width, with room above
// and below. Every card reads the configurator state and the share scope's light colours.
Item {
    id: stack

    width: parent ? parent.width : 360
    implicitHeight: cards.implicitHeight + 240

    Column {
        id: cards
        objectName: "shareCardColumn"
        x: 8
        y: 120
        width: stack.width - 16
        spacing: 8

        TankConfiguratorVisualizerPanel {
            width: cards.width
        }
        CompactVolumeCard {
            width: cards.width
        }
        ThicknessTable {
            width: cards.width
            sharePreview: true
        }
        InstallationSpaceCard {
            width: cards.width
        }
    }
}
