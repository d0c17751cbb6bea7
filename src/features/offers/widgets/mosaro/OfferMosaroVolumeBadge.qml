import QtQuick
import Quorvalin

// The volume figure of an offer card: the formatted volume in bold above the unit "m³" in small
// muted type.
Column {
    id: root

    property bool isDark: false
    property string formattedVolume

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "offerMosaroVolumeBadge"
    spacing: 0

    Text {
        objectName: "offerMosaroVolumeBadgeValue"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.formattedVolume
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: root.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 17
        font.weight: Font.Bold
        font.capitalization: Font.MixedCase
    }
    Text {
        objectName: "offerMosaroVolumeBadgeUnit"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "m³"
        textFormat: Text.PlainText
        color: root.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 11
        font.weight: Font.Medium
    }
}
