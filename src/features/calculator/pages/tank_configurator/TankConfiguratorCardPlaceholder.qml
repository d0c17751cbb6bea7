import QtQuick
import Quorvalin

// Stands where a configurator card of the controls work will go until it is merged.
// TODO: replace each use with its card (dimensions, material and project, installation,
// components) once they are on main.
MosaroCard {
    id: placeholder

    property string cardName

    objectName: "placeholder:" + cardName

    Item {
        width: parent.width
        implicitHeight: 72

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            text: placeholder.cardName
            elide: Text.ElideRight
            color: MosaroColorTokens.resolve(placeholder.isDark).textHint
            font.pixelSize: 12
        }
    }
}
