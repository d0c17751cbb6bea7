import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// The pricing parameter pages: "menu" shows the settings menu with the parameters hub beside it
// (and subPage, a sub-page value, beside the hub); "hub", "rawMaterials", "services" and
// "templates" push that page over a menu page. Light or dark.
Item {
    id: preview

    property bool dark: false
    property string page: "menu"
    property int subPage: -1
    // The pushed page scrolled to its end.
    property bool scrolled: false
    // The first row's currency menu open (price pages).
    property bool currencyMenu: false

    function firstNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = firstNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    readonly property var sources: ({
        hub: "qrc:/qt/qml/Quorvalin/features/settings/pages/parameters_page/ParametersPage.qml",
        rawMaterials: "qrc:/qt/qml/Quorvalin/features/settings/pages/raw_materials_page/RawMaterialsPage.qml",
        services: "qrc:/qt/qml/Quorvalin/features/settings/pages/services_page/ServicesPage.qml",
        templates: "qrc:/qt/qml/Quorvalin/features/settings/pages/parameters_lists/ParametersConfiguratorTemplatesPage.qml"
    })

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        PreviewFixtures.registerOwnSettingsPages(Qt.resolvedUrl("SettingsPanePlaceholder.qml"))
        PreviewFixtures.signInMember({ isRoot: false, isManager: true })
        PreviewFixtures.setManager(true)
        PreviewFixtures.deliverConfiguratorTemplates([
            { description: "Big tank", aFull: 4, aHalf: false, bFull: 3, bHalf: false, hFull: 2, hHalf: true },
            { description: "", aFull: 2, aHalf: false, bFull: 2, bHalf: false, hFull: 1, hHalf: true },
            { description: "Okul deposu", aFull: 6, aHalf: true, bFull: 4, bHalf: false, hFull: 3, hHalf: false }
        ])
        if (page === "menu") {
            SettingsPaneController.openPane(0)
            if (subPage >= 0)
                SettingsPaneController.openParametersSubPageValue(subPage)
            menuLoader.active = true
        } else {
            stack.push(sources[page], {}, StackView.Immediate)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: MosaroColorTokens.resolve(preview.dark).scaffold
    }
    Loader {
        id: menuLoader
        anchors.fill: parent
        active: false
        sourceComponent: SettingsPage {}
    }
    Timer {
        interval: 300
        running: (preview.scrolled || preview.currencyMenu) && preview.page !== "menu"
        onTriggered: {
            if (preview.scrolled) {
                const list = stack.currentItem.host.scrollView
                list.contentY = Math.max(0, list.contentHeight - list.height)
            }
            if (preview.currencyMenu)
                preview.firstNamed(stack.currentItem, "priceCurrencySelect").toggle()
        }
    }
    StackView {
        id: stack
        anchors.fill: parent
        visible: preview.page !== "menu"
        initialItem: Item {}
    }
}
