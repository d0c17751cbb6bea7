import QtQuick
import Quorvalin

// One figure: its label (up to three lines, in a box always three lines high so that the values
// of a row line up) over the value, on a tile of the given background.
Rectangle {
    id: card

    property string labelKey
    property string value
    property bool isDark: false
    property color background: colors.card
    // The user's text scale: the label box grows with it.
    property real textScale: 1

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property real labelBoxHeight: Math.ceil(3 * labelMetrics.height * 1.25 * textScale)

    objectName: "reportingStatCard_" + labelKey
    color: background
    radius: 8
    implicitHeight: 8 + labelBoxHeight + 6 + valueText.implicitHeight + 8

    FontMetrics {
        id: labelMetrics
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 10
    }

    Item {
        id: labelBox
        x: 8
        y: 8
        width: card.width - 16
        height: card.labelBoxHeight

        Text {
            objectName: "statLabel"
            width: parent.width
            text: LabelTranslation.translate(card.labelKey)
            textFormat: Text.PlainText
            color: card.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: Math.round(10 * card.textScale)
            font.capitalization: Font.MixedCase
            lineHeight: 1.25
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
    Text {
        id: valueText
        objectName: "statValue"
        x: 8
        y: labelBox.y + labelBox.height + 6
        width: card.width - 16
        text: card.value
        textFormat: Text.PlainText
        color: card.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: Math.round(14 * card.textScale)
        font.weight: Font.Medium
        lineHeight: 1.1
        horizontalAlignment: Text.AlignRight
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
