import QtQuick
import Quorvalin

// One glyph of the icon font (a role of AppIcons), centred in a size × size box. The glyph's
// text takes nothing from its surroundings: its own family, size and colour, no scaling.
Item {
    id: root

    property string glyph
    property string fontFamily: AppIcons.fontFamily
    property real size: 24
    property color color: "black"
    property string semanticsLabel

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: semanticsLabel
    Accessible.ignored: semanticsLabel.length === 0

    Text {
        id: glyphText
        objectName: "glyphText"
        anchors.fill: parent
        text: root.glyph
        textFormat: Text.PlainText
        color: root.color
        font.family: root.fontFamily
        font.pixelSize: root.size
        font.capitalization: Font.MixedCase
        lineHeight: 1.0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
