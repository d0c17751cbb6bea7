import QtQuick
import Quorvalin

// One line of text that never wraps: when wider than its room it shrinks uniformly to fit, it
// never grows. `alignment` places the (shrunk) text in the room.
Item {
    id: root

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property alias textFormat: label.textFormat
    property alias horizontalAlignment: label.horizontalAlignment
    property int alignment: Qt.AlignCenter
    readonly property real naturalWidth: Math.ceil(label.implicitWidth)
    readonly property real naturalHeight: Math.ceil(label.implicitHeight)
    readonly property real shrinkScale: MosaroTextFit.shrinkScale(naturalWidth, width)

    implicitWidth: naturalWidth
    implicitHeight: naturalHeight

    Text {
        id: label
        objectName: "singleLineLabel"
        width: root.naturalWidth
        height: root.naturalHeight
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        textFormat: Text.PlainText
        font.family: AppUiTypographyConstants.platformFontFamily
        font.capitalization: Font.MixedCase
        transformOrigin: Item.TopLeft
        scale: root.shrinkScale
        x: {
            const free = root.width - root.naturalWidth * root.shrinkScale
            if (root.alignment & Qt.AlignRight)
                return free
            if (root.alignment & Qt.AlignHCenter)
                return free / 2
            return 0
        }
        y: {
            const free = root.height - root.naturalHeight * root.shrinkScale
            if (root.alignment & Qt.AlignBottom)
                return free
            if (root.alignment & Qt.AlignTop)
                return 0
            return free / 2
        }
    }
}
