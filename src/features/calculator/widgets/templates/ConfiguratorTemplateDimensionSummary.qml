import QtQuick
import QtQuick.Layouts
import Quorvalin

// One axis of a template's summary: the label, then the value on one line, shrunk to fit.
RowLayout {
    id: line

    property string label
    property string valueText
    property bool isDark: false
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    spacing: 8

    Text {
        objectName: "templateDimensionLabel"
        Layout.preferredWidth: Math.ceil(implicitWidth)
        Layout.maximumWidth: Math.ceil(implicitWidth)
        text: line.label
        textFormat: Text.PlainText
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.capitalization: Font.MixedCase
        color: line.colors.textMuted
    }
    Text {
        objectName: "templateDimensionValue"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignRight
        text: line.valueText
        textFormat: Text.PlainText
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: line.colors.textPrimary
    }
}
