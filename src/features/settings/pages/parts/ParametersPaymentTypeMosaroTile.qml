import QtQuick
import Quorvalin

// One payment type: the grip, the label in bold over "Price Adjustment: ", then the adjustment
// text and a chevron. A tap opens the entry's sheet.
MosaroListTile {
    id: tile

    property int entryIndex: -1
    property string title
    property string detail
    property Item reorderSlot: null

    objectName: "paymentTypeTile_" + entryIndex
    leftPadding: 8
    topPadding: 12
    rightPadding: 14
    bottomPadding: 12

    Item {
        implicitHeight: Math.max(grip.implicitHeight, texts.implicitHeight)

        ReorderableDragGrip {
            id: grip
            anchors.verticalCenter: parent.verticalCenter
            isDark: tile.isDark
            reorderSlot: tile.reorderSlot
        }
        Column {
            id: texts
            anchors.left: grip.right
            anchors.leftMargin: 6
            anchors.right: adjustment.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "paymentTypeLabel"
                width: parent.width
                text: tile.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: tile.colors.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
                font.capitalization: Font.MixedCase
            }
            Text {
                width: parent.width
                text: LabelTranslation.translate("payment_type_adjustment_prefix").trim()
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: tile.colors.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
            }
        }
        Text {
            id: adjustment
            objectName: "paymentTypeAdjustment"
            anchors.right: chevron.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            text: tile.detail
            textFormat: Text.PlainText
            color: tile.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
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
