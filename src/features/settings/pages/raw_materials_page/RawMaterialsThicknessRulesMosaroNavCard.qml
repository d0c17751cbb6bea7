import QtQuick
import Quorvalin

// The link from the raw materials to the sheet thicknesses, where the sheet prices now live:
// icon, title, note and chevron on one tappable card. openAction(context) runs on a tap.
MosaroListTile {
    id: card

    property var openAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "rawMaterialsThicknessRulesCard"
    tapAction: typeof openAction === "function" ? () => card.openAction(card) : null

    Item {
        id: content
        width: parent.width
        implicitHeight: Math.max(iconBox.height, texts.implicitHeight)

        Rectangle {
            id: iconBox
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 12
            color: card.tokens.accentSoft

            AppFontIcon {
                anchors.centerIn: parent
                glyph: AppIcons.ruler
                size: 20
                color: card.tokens.accent
            }
        }
        Column {
            id: texts
            anchors.left: iconBox.right
            anchors.leftMargin: 12
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: LabelTranslation.translateTitleCase("thickness_rules_title")
                color: card.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: LabelTranslation.translate("thickness_rules_raw_materials_moved")
                color: card.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
            }
        }
        AppFontIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: card.LayoutMirroring.enabled ? AppIcons.chevronLeft : AppIcons.chevronRight
            size: 18
            color: card.tokens.textHint
        }
    }
}
