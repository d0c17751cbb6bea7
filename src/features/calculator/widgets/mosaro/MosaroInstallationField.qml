import QtQuick
import Quorvalin

// A centred label above a thinly bordered box with the centred value.
Column {
    id: field

    property bool isDark: false
    property string label
    property string value

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    spacing: 6

    Text {
        width: field.width
        text: field.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 7
        color: field.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
    }
    Rectangle {
        width: field.width
        height: valueText.implicitHeight + 20
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: field.colors.border

        Text {
            id: valueText
            objectName: "installationFieldValue"
            anchors.centerIn: parent
            width: parent.width - 12
            text: field.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            color: field.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
        }
    }
}
