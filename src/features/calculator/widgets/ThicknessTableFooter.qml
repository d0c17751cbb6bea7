import QtQuick
import Quorvalin

// The closing line of the thickness table: "Total Weight" and the weight in kilograms, 7 : 3.
Item {
    id: footer

    property bool isDark: false
    property string weightText

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitHeight: Math.ceil(Math.max(title.implicitHeight, weight.implicitHeight))

    Text {
        id: title
        width: footer.width * 0.7
        text: LabelTranslation.translate("total_weight")
        textFormat: Text.PlainText
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        color: footer.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
    }
    Text {
        id: weight
        objectName: "thicknessTableWeight"
        x: footer.width * 0.7
        width: footer.width * 0.3 - 7
        horizontalAlignment: Text.AlignRight
        text: footer.weightText + " kg"
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: footer.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
    }
}
