import QtQuick
import Quorvalin

// The date heading above the first offer of a day: bold 13, muted.
Item {
    id: heading

    property bool isDark: false
    property string label

    objectName: "dateGroupLabel"
    implicitHeight: text.implicitHeight + 16
    height: visible ? implicitHeight : 0

    Text {
        id: text
        x: 4
        y: 8
        width: parent.width - 8
        text: heading.label
        color: MosaroColorTokens.resolve(heading.isDark).textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Bold
        elide: Text.ElideRight
    }
}
