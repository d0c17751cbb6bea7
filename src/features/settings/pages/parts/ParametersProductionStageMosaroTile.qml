import QtQuick
import Quorvalin

// One production stage: the grip, the label in bold and a chevron. A tap opens the stage's sheet.
MosaroListTile {
    id: tile

    property int entryIndex: -1
    property string title
    property string detail
    property Item reorderSlot: null

    objectName: "productionStageTile_" + entryIndex
    leftPadding: 8
    topPadding: 10
    rightPadding: 14
    bottomPadding: 10

    Item {
        implicitHeight: Math.max(grip.implicitHeight, label.implicitHeight)

        ReorderableDragGrip {
            id: grip
            anchors.verticalCenter: parent.verticalCenter
            isDark: tile.isDark
            reorderSlot: tile.reorderSlot
        }
        Text {
            id: label
            objectName: "productionStageLabel"
            anchors.left: grip.right
            anchors.leftMargin: 6
            anchors.right: chevron.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: tile.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: tile.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.Bold
            font.capitalization: Font.MixedCase
        }
        AppFontIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: tile.LayoutMirroring.enabled ? AppIcons.chevronLeft : AppIcons.chevronRight
            size: 18
            color: tile.colors.textHint
        }
    }
}
