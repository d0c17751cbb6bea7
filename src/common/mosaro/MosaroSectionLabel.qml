import QtQuick
import Quorvalin

// The label above a group of a Mosaro page, in the section-label style, inside its outer
// spacing (8 left, 18 top, 8 right, 8 bottom unless given).
Item {
    id: root

    property bool isDark: false
    property string text
    property real leftPadding: 8
    property real topPadding: 18
    property real rightPadding: 8
    property real bottomPadding: 8

    readonly property var textStyle: MosaroSectionLabelStyle.textStyle(isDark)

    implicitWidth: Math.ceil(label.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.ceil(label.implicitHeight) + topPadding + bottomPadding

    Text {
        id: label
        objectName: "sectionLabel"
        x: root.leftPadding
        y: root.topPadding
        width: Math.max(0, root.width - root.leftPadding - root.rightPadding)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.textStyle.color
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: root.textStyle.size
        font.weight: root.textStyle.weight
        font.capitalization: Font.MixedCase
    }
}
