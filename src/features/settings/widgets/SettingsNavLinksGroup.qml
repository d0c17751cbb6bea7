import QtQuick
import Quorvalin

// The links of a settings hub page, one per entry, each opening its page as a new page. With
// the sub-page chrome a composition settings group of navigation rows; elsewhere a grouped
// item list with full-width dividers. Nothing at all without entries.
// An entry: { labelKey, destination, icon, readOnly, properties }: destination as
// SettingsNavLink takes it; readOnly opens the page for reading only; properties are handed to
// the page.
Item {
    id: group

    property bool isDark: false
    property var entries: []
    property var metrics: ({
        width: Window.window ? Window.window.width : group.width,
        height: Window.window ? Window.window.height : group.height
    })
    // The composition rows; the grouped list only where a window does without the sub-page chrome.
    property bool subpageChrome: MosaroPhoneLayout.usesMosaroSubpageChrome(metrics)
    readonly property int count: entries ? entries.length : 0

    function pagePropertiesOf(entry) {
        const properties = Object.assign({}, entry.properties || {})
        if (entry.readOnly === true)
            properties.readOnly = true
        return properties
    }

    objectName: "settingsNavLinksGroup"
    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    Loader {
        id: loader
        width: group.width
        active: group.count > 0
        sourceComponent: group.subpageChrome ? mosaroGroup : kitGroup
    }

    Component {
        id: mosaroGroup
        MosaroSettingsGroup {
            objectName: "settingsNavLinksMosaro"
            isDark: group.isDark

            Repeater {
                model: group.entries
                MosaroSettingsNavRow {
                    id: navRow
                    required property var modelData
                    objectName: "settingsNavRow_" + modelData.labelKey
                    isDark: group.isDark
                    label: LabelTranslation.translate(modelData.labelKey)
                    tapAction: () => SettingsNavLinkPush.push(navRow, modelData.destination, group.pagePropertiesOf(modelData))
                }
            }
        }
    }

    Component {
        id: kitGroup
        AppKitItemGroup {
            objectName: "settingsNavLinksGrouped"
            isDark: group.isDark

            Repeater {
                model: group.entries
                SettingsNavLink {
                    required property var modelData
                    objectName: "settingsNavLink_" + modelData.labelKey
                    width: parent ? parent.width : 0
                    isDark: group.isDark
                    labelKey: modelData.labelKey
                    destination: modelData.destination
                    icon: modelData.icon || ""
                    pageProperties: group.pagePropertiesOf(modelData)
                }
            }
        }
    }
}
