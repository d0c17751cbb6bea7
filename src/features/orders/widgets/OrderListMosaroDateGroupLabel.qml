import QtQuick
import Quorvalin

// The date heading above the first order of a day: medium 13, muted; 2 above the very first
// row, 4 above the others, 8 below.
Item {
    id: heading

    property bool isDark: false
    property string label
    property bool isFirst: false

    objectName: "orderDateGroupLabel"
    implicitHeight: text.implicitHeight + (isFirst ? 2 : 4) + 8
    height: visible ? implicitHeight : 0

    Text {
        id: text
        objectName: "orderDateGroupText"
        x: 4
        y: heading.isFirst ? 2 : 4
        width: parent.width - 8
        text: heading.label
        color: MosaroColorTokens.resolve(heading.isDark).textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
        elide: Text.ElideRight
    }
}
