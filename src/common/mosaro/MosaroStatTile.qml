import QtQuick
import Quorvalin

// A statistic on a card: the label, the value (24, bold) directly followed by its unit (13) on
// one line that shrinks as a whole when it does not fit, and an optional caption.
Rectangle {
    id: tile

    property bool isDark: false
    property string label
    property string value
    property string unit: ""
    property string caption: ""

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property real innerWidth: Math.max(0, width - 2 * 14)
    readonly property bool hasCaption: caption.length > 0
    readonly property real valueScale: MosaroTextFit.shrinkScale(valueLine.implicitWidth, innerWidth)

    implicitWidth: Math.max(labelText.implicitWidth, valueLine.implicitWidth, hasCaption ? captionText.implicitWidth : 0) + 2 * 14
    implicitHeight: column.implicitHeight + 2 * 14
    radius: 18
    color: colors.card

    Column {
        id: column
        x: 14
        y: 14
        width: tile.innerWidth
        spacing: 4

        Text {
            id: labelText
            objectName: "statLabel"
            width: parent.width
            text: tile.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: tile.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            // Fonts take whole pixel sizes: 12.5 rounds as the text styles round.
            font.pixelSize: Math.round(12.5)
            font.weight: Font.Medium
            font.capitalization: Font.MixedCase
        }
        // The value line keeps its natural height; a shrunk line leaves the rest of it empty.
        Item {
            width: parent.width
            height: valueLine.implicitHeight * tile.valueScale

            Row {
                id: valueLine
                objectName: "statValueLine"
                x: tile.LayoutMirroring.enabled ? parent.width - implicitWidth * scale : 0
                transformOrigin: Item.TopLeft
                scale: tile.valueScale

                Text {
                    id: valueText
                    objectName: "statValue"
                    text: tile.value
                    textFormat: Text.PlainText
                    color: tile.colors.textPrimary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 24
                    font.weight: Font.Bold
                    font.letterSpacing: -0.3
                    font.capitalization: Font.MixedCase
                }
                Text {
                    objectName: "statUnit"
                    visible: tile.unit.length > 0
                    anchors.baseline: valueText.baseline
                    text: tile.unit
                    textFormat: Text.PlainText
                    color: tile.colors.textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    font.capitalization: Font.MixedCase
                }
            }
        }
        Text {
            id: captionText
            objectName: "statCaption"
            visible: tile.hasCaption
            width: parent.width
            text: tile.caption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: tile.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: Math.round(11.5)
            font.weight: Font.Medium
            font.capitalization: Font.MixedCase
        }
    }
}
