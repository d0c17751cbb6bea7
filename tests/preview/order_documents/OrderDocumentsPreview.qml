import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// The order document screens on fixture data. `screen`: "workOrder" (the work order page),
// "viewer" (the order PDF viewer over a small real PDF) or "accounting". `pane`: the page as the
// third pane of a multi-pane row beside placeholder list and detail panes. For accounting,
// `currency` is the record's currency ("TL", "USD", "EUR"), `offer` false leaves the offer out
// and `member` "sales" is refused. `loading` keeps the work order's sheet loading.
Item {
    id: preview

    property bool dark: false
    property string screen: "workOrder"
    property bool pane: false
    property string currency: "TL"
    property bool offer: true
    property string member: "manager"
    property bool loading: false
    property real scroll: 0
    property Item page: null

    readonly property var metrics: ({ width: width, height: height })

    function pageUrl() {
        switch (screen) {
        case "viewer": return "qrc:/qt/qml/Quorvalin/features/order_revisions/pages/OrderWorkshopPdfViewerScreen.qml"
        case "accounting": return "qrc:/qt/qml/Quorvalin/features/order_revisions/pages/OrderAccountingDetailPage.qml"
        }
        return "qrc:/qt/qml/Quorvalin/features/order_revisions/pages/OrderWorkOrderDetailPage.qml"
    }
    function pageProperties() {
        switch (screen) {
        case "viewer":
            return { path: PreviewFixtures.twoPagePdfPath(), fileName: "Work Order 3042.pdf", title: "Work Order - 3042" }
        case "accounting":
            return { order: OrderDocumentsTestDriver.order() }
        }
        return loading ? { order: OrderDocumentsTestDriver.order() }
                       : { order: OrderDocumentsTestDriver.order(), sheetData: OrderDocumentsTestDriver.sheet() }
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        AppSettings.locale = Qt.locale("en")
        OrderDocumentsTestDriver.install({ member: member, record: currency, offer: offer, holdSheet: loading })
        if (!pane) {
            NavigationService.navigator = stack
            page = stack.push(pageUrl(), pageProperties(), StackView.Immediate)
            afterLoad.start()
        }
    }

    Timer {
        id: afterLoad
        interval: 300
        onTriggered: {
            if (preview.scroll !== 0 && preview.page && preview.page.scrollArea) {
                const area = preview.page.scrollArea
                area.contentY = preview.scroll < 0 ? area.contentHeight - area.height : preview.scroll - area.topMargin
            }
        }
    }

    StackView {
        id: stack
        visible: !preview.pane
        anchors.fill: parent
        initialItem: Item {}
    }

    component PlaceholderPane: MosaroNestedPageHost {
        id: placeholder
        property var lines: []
        isDark: preview.dark
        metrics: preview.metrics
        showBack: false

        Column {
            anchors.fill: parent
            anchors.margins: 16
            anchors.topMargin: placeholder.contentTopInset + 8
            spacing: 10
            Repeater {
                model: placeholder.lines
                Rectangle {
                    required property var modelData
                    width: parent.width
                    height: 56
                    radius: 14
                    color: MosaroColorTokens.resolve(preview.dark).card
                    Text {
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.modelData
                        color: MosaroColorTokens.resolve(preview.dark).textPrimary
                        font.pixelSize: 15
                    }
                }
            }
        }
    }

    Loader {
        active: preview.pane
        anchors.fill: parent
        sourceComponent: MosaroMultiPaneLayout {
            isDark: preview.dark
            metrics: preview.metrics
            allowThreePanes: true
            primaryPane: MosaroPane {
                key: "orders"
                component: Component { PlaceholderPane { title: "Orders"; lines: ["3042 · Akyol Yapı", "3041 · Ege Su", "3039 · Mavi Depo"] } }
            }
            secondaryPane: MosaroPane {
                key: "order-3042"
                component: Component { PlaceholderPane { title: "Akyol Yapı Mühendislik A.Ş."; lines: ["Approved", "Work Order: 3042"] } }
            }
            tertiaryPane: MosaroPane {
                key: "order-work-order-3042"
                component: Component {
                    OrderWorkOrderDetailPage {
                        order: OrderDocumentsTestDriver.order()
                        sheetData: OrderDocumentsTestDriver.sheet()
                    }
                }
            }
        }
    }
}
