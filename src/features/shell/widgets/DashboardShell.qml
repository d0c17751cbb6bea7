import QtQuick
import Quorvalin

// Places the navigation chrome for the window's ShellNavigationMode around the content: a
// sidebar at the leading edge on wide windows, a rail at the trailing edge on medium ones (and on
// narrow windows with a side status bar), a leading rail on phones held sideways, a bottom dock
// over the content otherwise. The content item stays the same in every mode, so a mode change
// keeps the tabs' state.
Item {
    id: shell

    property var entries: []
    property int selectedIndex: 0
    property bool isDark: false
    property int mode: ShellNavigationMode.DesktopSidebar
    // A narrow window with a status bar at its side takes the trailing rail instead of the dock.
    property bool sideStatusRail: false
    // The window's padding: {left, top, right, bottom}.
    property var padding: ({})
    property bool portrait: height > width
    // The bottom dock shows unless the chrome hides on scroll; changes animate when asked to.
    property bool dockVisible: true
    property bool dockAnimates: true
    property Component content
    // The page background that the sidebar's and the rails' glass blurs.
    property Item backdrop: null

    readonly property bool usesSidebar: mode === ShellNavigationMode.DesktopSidebar || mode === ShellNavigationMode.TabletLeftRail
    readonly property bool usesTrailingRail: mode === ShellNavigationMode.FoldRightRail
                                             || (mode === ShellNavigationMode.PhoneBottomDock && sideStatusRail)
    readonly property bool usesLeadingRail: mode === ShellNavigationMode.PhoneLandscapeLeftRail
    readonly property bool usesDock: mode === ShellNavigationMode.PhoneBottomDock && !sideStatusRail
    readonly property real paddingLeft: padding.left || 0
    readonly property real paddingTop: padding.top || 0
    readonly property real paddingRight: padding.right || 0
    readonly property real paddingBottom: padding.bottom || 0
    readonly property Item contentItem: contentLoader.item

    signal selected(int position)

    objectName: "dashboardShell"

    Loader {
        id: contentLoader
        objectName: "dashboardShellContent"
        x: shell.usesSidebar ? sidebarLoader.width : shell.usesLeadingRail ? leadingRailLoader.width : 0
        width: shell.width - x - (shell.usesTrailingRail ? trailingRailLoader.width : 0)
        height: shell.height
        sourceComponent: shell.content
    }

    Loader {
        id: sidebarLoader
        active: shell.usesSidebar
        height: shell.height
        sourceComponent: DashboardSidebar {
            entries: shell.entries
            selectedIndex: shell.selectedIndex
            isDark: shell.isDark
            topPadding: shell.paddingTop
            backdrop: shell.backdrop
            backdropRect: Qt.rect(0, 0, width, height)
            onSelected: position => shell.selected(position)
        }
    }

    Loader {
        id: leadingRailLoader
        active: shell.usesLeadingRail
        height: shell.height
        sourceComponent: DashboardNavigationRail {
            entries: shell.entries
            selectedIndex: shell.selectedIndex
            isDark: shell.isDark
            mode: shell.mode
            edge: DashboardNavigationRailEdge.Leading
            sidePadding: shell.paddingLeft
            topPadding: shell.paddingTop
            portrait: shell.portrait
            backdrop: shell.backdrop
            backdropRect: Qt.rect(0, 0, width, height)
            onSelected: position => shell.selected(position)
        }
    }

    Loader {
        id: trailingRailLoader
        active: shell.usesTrailingRail
        x: shell.width - width
        height: shell.height
        sourceComponent: DashboardNavigationRail {
            entries: shell.entries
            selectedIndex: shell.selectedIndex
            isDark: shell.isDark
            mode: ShellNavigationMode.FoldRightRail
            edge: DashboardNavigationRailEdge.Trailing
            sidePadding: shell.paddingRight
            topPadding: shell.paddingTop
            portrait: shell.portrait
            backdrop: shell.backdrop
            backdropRect: Qt.rect(shell.width - width, 0, width, height)
            onSelected: position => shell.selected(position)
        }
    }

    // The dock floats over the content as a glass bar that blurs the tab below it, and slides
    // below the window's edge when hidden (200 ms, ease-out cubic, as the glass overlays do).
    Item {
        id: dock

        // 1 shown, 0 hidden.
        property real shown: shell.dockVisible ? 1 : 0

        objectName: "bottomDock"
        visible: shell.usesDock && shown > 0
        width: shell.width
        height: dockBar.implicitHeight
        y: shell.height - height * shown

        Behavior on shown {
            enabled: shell.dockAnimates
            NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
        }

        AppGlassChrome {
            anchors.fill: parent
            edge: AppGlassEdge.Bottom
            isDark: shell.isDark
            backdrop: contentLoader
            backdropRect: Qt.rect(0, dock.y, dock.width, dock.height)
        }

        Rectangle {
            width: parent.width
            height: 1
            color: {
                const border = MosaroColorTokens.resolve(shell.isDark).border
                return Qt.rgba(border.r, border.g, border.b, 0.35)
            }
        }

        DashboardBottomNavigationBar {
            id: dockBar
            width: parent.width
            height: implicitHeight
            entries: shell.entries
            selectedIndex: shell.selectedIndex
            isDark: shell.isDark
            bottomPadding: shell.paddingBottom
            onSelected: position => shell.selected(position)
        }
    }
}
