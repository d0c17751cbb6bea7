import QtQuick
import Quorvalin

// The orders tab. Where several panes fit, the list with the selected order's detail and the
// panes the detail opens after it; otherwise the list alone, whose cards open the order's
// detail page.
Item {
    id: page

    readonly property bool isDark: AppSettings.isDark
    // The window map AppShellLayout reads; the page alone when it is not in a window yet.
    property var metrics: ({
        width: Window.window ? Window.window.width : page.width,
        height: Window.window ? Window.window.height : page.height
    })
    readonly property bool multiPane: MosaroMultiPaneRules.shouldUse(page, metrics)
    readonly property string title: LabelTranslation.translate("orders_title")

    objectName: "ordersPage"

    Loader {
        anchors.fill: parent
        sourceComponent: page.multiPane ? compositionPage : phonePage
    }

    Component {
        id: phonePage
        OrdersMosaroPhonePage {
            isDark: page.isDark
            title: page.title
            metrics: page.metrics
        }
    }

    Component {
        id: compositionPage
        OrdersMosaroCompositionPage {
            isDark: page.isDark
            title: page.title
            metrics: page.metrics
        }
    }
}
