import QtQuick
import Quorvalin

// The offers tab. Where several panes fit, the list with the selected offer's detail and the
// panes the detail opens after it; otherwise the list alone, whose rows open the offer's detail
// page. While a deletion runs the tab takes no input.
Item {
    id: page

    readonly property bool isDark: AppSettings.isDark
    // The window map AppShellLayout reads; the page alone when it is not in a window yet.
    property var metrics: ({
        width: Window.window ? Window.window.width : page.width,
        height: Window.window ? Window.window.height : page.height
    })
    readonly property bool multiPane: MosaroMultiPaneRules.shouldUse(page, metrics)
    readonly property string title: LabelTranslation.translate("offers_title")

    objectName: "offersListPage"

    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: page.multiPane ? compositionPage : phonePage
    }

    Component {
        id: phonePage
        OffersMosaroPhonePage {
            isDark: page.isDark
            title: page.title
            metrics: page.metrics
        }
    }

    Component {
        id: compositionPage
        OffersMosaroCompositionPage {
            isDark: page.isDark
            title: page.title
            metrics: page.metrics
        }
    }

    // Swallows every pointer event while a deletion runs.
    MouseArea {
        objectName: "offersDeletionShield"
        anchors.fill: parent
        visible: OffersListController.isDeleting
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }
}
