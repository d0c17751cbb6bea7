import QtQuick
import Quorvalin

// The content of the thickness override sheet: the title, the component, then one tile per
// stock thickness. Choosing a tile stores it as the component's override and closes the sheet.
Column {
    id: sheet

    property bool isDark: AppSettings.isDark
    property string componentLabel
    // ThicknessOverrideSheet's kind number and layer index.
    property int targetKind: 0
    property int layerIndex: -1
    property real currentMm: 0
    property var thicknesses: []

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    function choose(mm) {
        ThicknessOverrideSheet.choose(targetKind, layerIndex, mm)
        AppPopupRoute.pop(sheet)
    }

    objectName: "thicknessOverrideSheet"
    topPadding: 4
    bottomPadding: 4
    spacing: 0

    Text {
        width: sheet.width
        text: LabelTranslation.translate("configurator_thickness_override_title")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 1.35
        color: sheet.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 18
        font.weight: Font.Bold
    }
    Item {
        width: 1
        height: 4
    }
    Text {
        objectName: "overrideComponentLabel"
        width: sheet.width
        text: sheet.componentLabel
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 1.4
        color: sheet.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }
    Item {
        width: 1
        height: 16
    }
    Repeater {
        model: sheet.thicknesses

        delegate: Column {
            id: option
            required property var modelData
            width: sheet.width
            spacing: 0

            ThicknessFilterOptionTile {
                width: option.width
                isDark: sheet.isDark
                label: ThicknessOverrideSheet.optionText(AppSettings.numberLangCode, option.modelData)
                selected: ThicknessOverrideSheet.isSelected(option.modelData, sheet.currentMm)
                tapAction: () => sheet.choose(option.modelData)
            }
            Item {
                width: 1
                height: 8
            }
        }
    }
}
