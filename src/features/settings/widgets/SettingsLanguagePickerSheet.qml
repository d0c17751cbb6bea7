import QtQuick
import QtQuick.Layouts
import Quorvalin

// "Language": English, Deutsch and Türkçe, as cards side by side in a window with the bottom
// dock, otherwise as rows. A tap chooses the language and closes the sheet.
ColumnLayout {
    id: sheet

    property bool isDark: false
    // The current language's code.
    property string currentCode
    property var chooseAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool cards: AppShellLayout.navigationModeOf({ width: Window.window ? Window.window.width : 0,
                                                                  height: Window.window ? Window.window.height : 0 })
                                  === ShellNavigationMode.PhoneBottomDock
    readonly property var languages: [
        { code: "en", name: "English" },
        { code: "de", name: "Deutsch" },
        { code: "tr", name: "Türkçe" }
    ]

    function choose(code) {
        if (typeof chooseAction === "function")
            chooseAction(code)
        AppPopupRoute.pop(sheet, code)
    }

    objectName: "settingsLanguagePickerSheet"
    spacing: 0

    SettingsPickerSheetHeader {
        Layout.fillWidth: true
        isDark: sheet.isDark
        title: LabelTranslation.translate("language_picker_title")
        subtitle: LabelTranslation.translate("language_picker_subtitle")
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
            model: sheet.languages

            Rectangle {
                id: option

                required property var modelData
                readonly property bool selected: modelData.code === sheet.currentCode
                readonly property color textColor: selected ? SettingsPickerSheetChrome.selectedColor : sheet.tokens.textPrimary

                objectName: "languageOption_" + modelData.code
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: sheet.cards ? cardContent.implicitHeight + 28 : 48 + 16
                radius: sheet.cards ? 20 : 16
                color: selected ? SettingsPickerSheetChrome.selectedFill(sheet.isDark) : (sheet.cards ? sheet.tokens.card : "transparent")
                border.width: sheet.cards ? (selected ? 1.5 : 1) : 0
                border.color: selected ? SettingsPickerSheetChrome.selectedColor : sheet.tokens.outline
                Accessible.role: Accessible.Button
                Accessible.name: modelData.name
                Accessible.checked: selected
                Accessible.onPressAction: sheet.choose(modelData.code)

                ColumnLayout {
                    id: cardContent
                    visible: sheet.cards
                    anchors.centerIn: parent
                    spacing: 6

                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: option.modelData.code.toUpperCase()
                        color: option.textColor
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 28
                        font.weight: Font.Bold
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: option.modelData.name
                        color: option.textColor
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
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
                    anchors.leftMargin: 8
                    anchors.rightMargin: 14
                    spacing: 14

                    Rectangle {
                        Layout.preferredWidth: 64
                        Layout.preferredHeight: 48
                        radius: 12
                        color: sheet.tokens.surfaceMuted

                        Text {
                            anchors.centerIn: parent
                            text: option.modelData.code.toUpperCase()
                            color: option.textColor
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 17
                            font.weight: Font.Bold
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: option.modelData.name
                        color: option.textColor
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
                    onTapped: sheet.choose(option.modelData.code)
                }
            }
        }
    }
}
