import QtQuick
import Quorvalin

// The volume of an order card: the volume text (already formatted) above "m³", 58 wide, on the
// surface colour of the brightness.
Rectangle {
    id: badge

    property bool isDark: false
    property string volumeText
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "ordersMosaroVolumeBadge"
    implicitWidth: 58
    width: 58
    implicitHeight: Math.max(40, column.implicitHeight + 12)
    radius: 12
    color: tokens.surfaceMuted

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 8

        MosaroSingleLineText {
            objectName: "volumeValue"
            width: parent.width
            text: badge.volumeText
            color: badge.tokens.textPrimary
            font.pixelSize: 15
            font.weight: Font.Medium
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "m³"
            color: badge.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
    }
}
