import QtQuick
import Quorvalin

// The small rounded volume badge of the orders list: the volume text above "m³", 58 wide, in
// the colours of the given brightness.
Rectangle {
    id: badge

    property bool isDark: false
    property string volumeText
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "orderListVolumeBadge"
    implicitWidth: 58
    width: 58
    implicitHeight: column.implicitHeight + 16
    radius: 10
    color: colors.accentSoft

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 8
        spacing: 0

        Text {
            objectName: "orderListVolumeBadgeValue"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: badge.volumeText
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
            color: badge.colors.accent
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "m³"
            textFormat: Text.PlainText
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: badge.colors.accent
        }
    }
}
