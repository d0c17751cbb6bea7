import QtQuick
import Quorvalin

// One pricing tier: the list icon, the volume range over the margin and maximum discount, and a
// chevron. A tap opens the tier's sheet.
MosaroListTile {
    id: tile

    property string title
    property string subtitle

    leftPadding: 14
    topPadding: 12
    rightPadding: 14
    bottomPadding: 12

    Item {
        implicitHeight: Math.max(icon.height, texts.implicitHeight)

        MosaroParametersListIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            isDark: tile.isDark
        }
        Column {
            id: texts
            anchors.left: icon.right
            anchors.leftMargin: 12
            anchors.right: chevron.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "tierTileTitle"
                width: parent.width
                text: tile.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: tile.colors.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
            }
            Text {
                objectName: "tierTileSubtitle"
                width: parent.width
                text: tile.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: tile.colors.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                font.capitalization: Font.MixedCase
            }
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
