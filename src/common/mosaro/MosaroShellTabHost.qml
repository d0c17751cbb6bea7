import QtQuick
import Quorvalin

// The root view of one shell tab for the window class: the tab's phone page, or its fold, tablet
// or desktop composition. A change of window class replaces the root view, so its view state
// starts over; data held by the list controllers stays. Features put their pages into
// `rootViews` by type name (MosaroMultiPaneRules.tabRootView names them); until a feature has,
// the tab shows a placeholder page.
Item {
    id: host

    // The shell tab id: 0 offers, 1 orders, 2 configurator, 3 reporting, 4 settings.
    property int tab: 1
    property bool isDark: false
    property var metrics: ({})
    // Type name -> Component.
    property var rootViews: ({})

    readonly property string rootViewName: MosaroMultiPaneRules.tabRootView(tab, host, metrics)
    readonly property Item rootView: loader.item

    onRootViewNameChanged: {
        loader.active = false
        loader.active = true
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: host.rootViews[host.rootViewName] || placeholderPage
    }

    Component {
        id: placeholderPage

        Rectangle {
            color: MosaroColorTokens.resolve(host.isDark).scaffold

            Text {
                anchors.centerIn: parent
                text: host.rootViewName
                color: MosaroColorTokens.resolve(host.isDark).textMuted
                font.pixelSize: 15
            }
        }
    }
}
