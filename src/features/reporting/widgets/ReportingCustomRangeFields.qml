import QtQuick
import Quorvalin

// The custom range as two date tiles of equal width: the inclusive start and end. A tap opens
// the date picker for that end (startAction and endAction get the tapped tile).
Item {
    id: fields

    property string startText
    property string endText
    property bool isDark: false
    property string numberLanguage
    property var startAction: null
    property var endAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property real tileWidth: Math.max(0, (width - 10) / 2)

    component DateTile: Rectangle {
        id: tile

        property string captionKey
        property string dateText
        property var colors
        property var tapAction: null

        radius: 14
        color: tapHandler.pressed ? colors.surfaceMuted : colors.card
        border.width: 1
        border.color: colors.border
        implicitHeight: Math.max(56, texts.implicitHeight + 20)
        Accessible.role: Accessible.Button
        Accessible.name: LabelTranslation.translate(captionKey) + " " + dateText

        Column {
            id: texts
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - icon.width - 22
            spacing: 2

            Text {
                width: parent.width
                text: LabelTranslation.translate(tile.captionKey)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: tile.colors.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.capitalization: Font.MixedCase
            }
            Text {
                objectName: "dateTileText"
                width: parent.width
                text: tile.dateText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: tile.colors.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
            }
        }
        AppFontIcon {
            id: icon
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            glyph: AppIcons.calendar
            size: 20
            color: tile.colors.accent
        }
        TapHandler {
            id: tapHandler
            onTapped: {
                if (typeof tile.tapAction === "function")
                    tile.tapAction(tile)
            }
        }
    }

    objectName: "reportingCustomRangeFields"
    implicitHeight: Math.max(startTile.implicitHeight, endTile.implicitHeight)

    DateTile {
        id: startTile
        objectName: "reportingCustomStartTile"
        width: fields.tileWidth
        height: fields.height
        colors: fields.colors
        captionKey: "reporting_custom_range_start"
        dateText: fields.startText
        tapAction: fields.startAction
    }
    DateTile {
        id: endTile
        objectName: "reportingCustomEndTile"
        x: fields.tileWidth + 10
        width: fields.tileWidth
        height: fields.height
        colors: fields.colors
        captionKey: "reporting_custom_range_end"
        dateText: fields.endText
        tapAction: fields.endAction
    }
}
