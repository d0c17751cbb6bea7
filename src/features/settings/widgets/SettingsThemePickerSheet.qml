import QtQuick
import QtQuick.Layouts
import Quorvalin

// "Theme": system, light and dark, as cards side by side in a window with the bottom dock,
// otherwise as rows. A tap chooses the mode and closes the sheet; closing it otherwise changes
// nothing.
ColumnLayout {
    id: sheet

    property bool isDark: false
    // An AppSettings.ThemeMode.
    property int currentMode: 0
    property var chooseAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool cards: AppShellLayout.navigationModeOf({ width: Window.window ? Window.window.width : 0,
                                                                  height: Window.window ? Window.window.height : 0 })
                                  === ShellNavigationMode.PhoneBottomDock
    readonly property var modes: [
        { mode: AppSettings.System, labelKey: "theme_system" },
        { mode: AppSettings.Light, labelKey: "theme_picker_light" },
        { mode: AppSettings.Dark, labelKey: "theme_picker_dark" }
    ]

    function choose(mode) {
        if (typeof chooseAction === "function")
            chooseAction(mode)
        AppPopupRoute.pop(sheet, mode)
    }

    objectName: "settingsThemePickerSheet"
    spacing: 0

    SettingsPickerSheetHeader {
        Layout.fillWidth: true
        isDark: sheet.isDark
        title: LabelTranslation.translate("theme_picker_title")
        subtitle: LabelTranslation.translate("theme_picker_subtitle")
        showsClose: !sheet.cards
        closeAction: () => AppPopupRoute.pop(sheet)
    }
    Item { implicitHeight: 18 }

    GridLayout {
        Layout.fillWidth: true
        columns: sheet.cards ? 3 : 1
        columnSpacing: 10
        rowSpacing: 8

        Repeater {
            model: sheet.modes

            Rectangle {
                id: option

                required property var modelData
                readonly property bool selected: modelData.mode === sheet.currentMode

                objectName: "themeOption" + modelData.mode
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: sheet.cards ? cardContent.implicitHeight + 24 : 46 + 20
                radius: sheet.cards ? 20 : 16
                color: selected ? SettingsPickerSheetChrome.selectedFill(sheet.isDark) : (sheet.cards ? sheet.tokens.card : "transparent")
                border.width: sheet.cards ? (selected ? 1.5 : 1) : 0
                border.color: selected ? SettingsPickerSheetChrome.selectedColor : sheet.tokens.outline
                Accessible.role: Accessible.Button
                Accessible.name: LabelTranslation.translate(modelData.labelKey)
                Accessible.checked: selected
                Accessible.onPressAction: sheet.choose(modelData.mode)

                ColumnLayout {
                    id: cardContent
                    visible: sheet.cards
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8

                    SettingsThemePreview {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 92
                        mode: option.modelData.mode
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: LabelTranslation.translate(option.modelData.labelKey)
                        color: option.selected ? SettingsPickerSheetChrome.selectedColor : sheet.tokens.textPrimary
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    SettingsPickerSelectionMark {
                        Layout.alignment: Qt.AlignHCenter
                        selected: option.selected
                        outlineColor: sheet.tokens.outline
                    }
                }
                RowLayout {
                    visible: !sheet.cards
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 14
                    spacing: 14

                    SettingsThemePreview {
                        Layout.preferredWidth: 68
                        Layout.preferredHeight: 46
                        mode: option.modelData.mode
                    }
                    Text {
                        Layout.fillWidth: true
                        text: LabelTranslation.translate(option.modelData.labelKey)
                        color: option.selected ? SettingsPickerSheetChrome.selectedColor : sheet.tokens.textPrimary
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    SettingsPickerSelectionMark {
                        selected: option.selected
                        outlineColor: sheet.tokens.outline
                    }
                }
                TapHandler {
                    onTapped: sheet.choose(option.modelData.mode)
                }
            }
        }
    }

    Item { implicitHeight: 16 }
    Text {
        Layout.fillWidth: true
        text: LabelTranslation.translate("theme_picker_system_hint")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: sheet.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
    }
}
