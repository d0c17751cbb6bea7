import QtQuick
import QtQuick.Layouts
import Quorvalin

// The ten typefaces, two per row, each label written in its own typeface with the selection
// mark below. A tap calls changeAction with the typeface's name; nothing is stored here.
GridLayout {
    id: grid

    property bool isDark: false
    // The current choice's stored name.
    property string current: "system"
    property var changeAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "settingsFontSelector"
    columns: 2
    columnSpacing: 10
    rowSpacing: 10

    Repeater {
        model: SettingsFontChoices.choices()

        Rectangle {
            id: option

            required property var modelData
            readonly property bool selected: modelData.name === grid.current

            objectName: "fontOption_" + modelData.name
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: content.implicitHeight + 28
            radius: 20
            color: selected ? SettingsPickerSheetChrome.selectedFill(grid.isDark) : grid.tokens.surfaceMuted
            border.width: selected ? 1.5 : 0
            border.color: SettingsPickerSheetChrome.selectedColor
            Accessible.role: Accessible.Button
            Accessible.name: label.text
            Accessible.checked: selected
            Accessible.onPressAction: grid.choose(modelData.name)

            ColumnLayout {
                id: content
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 10

                Text {
                    id: label
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: LabelTranslation.translate(option.modelData.labelKey)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: option.selected ? SettingsPickerSheetChrome.selectedColor : grid.tokens.textPrimary
                    font.family: AppUiTypographyConstants.previewFontFamily(option.modelData.name)
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                SettingsPickerSelectionMark {
                    Layout.alignment: Qt.AlignHCenter
                    selected: option.selected
                    outlineColor: grid.tokens.outline
                }
            }
            TapHandler {
                onTapped: grid.choose(option.modelData.name)
            }
        }
    }

    function choose(name) {
        if (typeof changeAction === "function")
            changeAction(name)
    }
}
