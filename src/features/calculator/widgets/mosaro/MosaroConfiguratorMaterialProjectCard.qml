import QtQuick
import Quorvalin

// Material (stainless or galvanised) and project status (custom or official); a choice writes
// the configurator state, which clears the thickness overrides by itself.
MosaroCard {
    id: card

    readonly property color muted: MosaroColorTokens.resolve(isDark).textMuted

    objectName: "configuratorMaterialProjectCard"

    component ChoiceLabel: Text {
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
    }

    Column {
        spacing: 8

        ChoiceLabel {
            width: parent.width
            color: card.muted
            text: LabelTranslation.translate("material_label")
        }
        ConfiguratorSegmentRow {
            objectName: "materialChoice"
            width: parent.width
            isDark: card.isDark
            segments: [
                { value: true, label: LabelTranslation.translate("material_stainless") },
                { value: false, label: LabelTranslation.translate("material_galvanized") },
            ]
            selectedValue: TankConfigController.isStainless
            changeAction: value => TankConfigController.isStainless = value
        }
        Item {
            width: 1
            height: 6
        }
        ChoiceLabel {
            width: parent.width
            color: card.muted
            text: LabelTranslation.translate("project_status_label")
        }
        ConfiguratorSegmentRow {
            objectName: "statusChoice"
            width: parent.width
            isDark: card.isDark
            segments: [
                { value: false, label: LabelTranslation.translate("status_custom") },
                { value: true, label: LabelTranslation.translate("status_official") },
            ]
            selectedValue: TankConfigController.isOfficial
            changeAction: value => TankConfigController.isOfficial = value
        }
    }
}
