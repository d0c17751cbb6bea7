import QtQuick
import Quorvalin

// The settings page pieces on one sub-page, light or dark: intro, subsection and hint texts,
// number fields side by side with caption chips, and the link groups in both layouts. With
// `sheet` the delete confirmation is open over it.
Item {
    id: preview

    property bool dark: false
    property bool sheet: false

    readonly property string placeholder: Qt.resolvedUrl("SettingsPanePlaceholder.qml")
    readonly property var links: [
        { labelKey: "raw_materials_title", destination: placeholder, icon: "settingsRawMaterials" },
        { labelKey: "services_title", destination: placeholder, icon: "settingsServices" },
        { labelKey: "users_title", destination: placeholder, icon: "settingsUsers", readOnly: true },
    ]

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        loader.active = true
    }

    Rectangle {
        anchors.fill: parent
        color: MosaroColorTokens.resolve(preview.dark).scaffold
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: SettingsMosaroSubPageHost {
            id: page

            isDark: preview.dark
            titleKey: "parameters_title"
            scrollView: list

            SettingsSingleColumnPageBody {
                anchors.fill: parent

                Flickable {
                    id: list

                    readonly property var padding: SettingsUiLayoutConstants.listScrollPaddingOf(
                                                        AppUiLayoutConstants.edgeInsets(0, page.contentTopInset, 0, 0))

                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: column.implicitHeight + padding.top + padding.bottom
                    clip: true

                    Column {
                        id: column
                        x: list.padding.left
                        y: list.padding.top
                        width: list.width - list.padding.left - list.padding.right
                        spacing: 12

                        SettingsMosaroIntroText {
                            width: parent.width
                            isDark: page.isDark
                            text: "Prices of new offers are worked out from these values. Changes apply to offers created from now on."
                        }
                        SettingsGroupedSectionCard {
                            width: parent.width
                            isDark: page.isDark
                            titleKey: "exchange_rates_title"
                            innerSpacing: 10

                            SettingsMosaroSubsectionTitle {
                                width: parent.width
                                isDark: page.isDark
                                text: "Rates in Turkish lira"
                            }
                            SettingsMosaroTwoColumnFields {
                                width: parent.width
                                first: SettingsMosaroLabeledField {
                                    isDark: page.isDark
                                    label: "USD"
                                    caption: "TCMB · 18.12.2025"
                                    suffixText: " ₺"
                                    text: "42,6815"
                                }
                                second: SettingsMosaroLabeledField {
                                    isDark: page.isDark
                                    label: "EUR"
                                    caption: "Entered by hand"
                                    suffixText: " ₺"
                                    text: "50,1120"
                                }
                            }
                            SettingsMosaroHintText {
                                width: parent.width
                                isDark: page.isDark
                                text: "Rates are fetched once a day; a rate you type stays until you clear it."
                            }
                            SettingsMosaroTwoColumnFields {
                                width: parent.width
                                first: SettingsMosaroLabeledField {
                                    isDark: page.isDark
                                    label: "VAT"
                                    suffixText: "%"
                                    text: "20"
                                }
                                second: SettingsMosaroLabeledField {
                                    isDark: page.isDark
                                    label: "Discount limit"
                                    suffixText: "%"
                                    text: "12,5"
                                }
                            }
                        }
                        SettingsNavLinksGroup {
                            width: parent.width
                            isDark: page.isDark
                            entries: preview.links
                        }
                        SettingsNavLinksGroup {
                            width: parent.width
                            isDark: page.isDark
                            subpageChrome: false
                            entries: preview.links
                        }
                    }
                }
            }
        }
        onLoaded: {
            if (preview.sheet)
                sheetTimer.start()
        }
    }

    // A popup needs the page in its window first.
    Timer {
        id: sheetTimer
        interval: 100
        onTriggered: SettingsDeleteConfirmSheet.show("configurator_template_delete_confirm", loader.item,
                                                     "configurator_template_delete", "configurator_template_delete_title")
    }
}
