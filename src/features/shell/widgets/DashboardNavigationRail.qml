import QtQuick
import Quorvalin

// The navigation rail of medium windows (trailing, with labels) and of phones held sideways
// (leading, icons only). The rail grows by the window's padding on its side so that its items
// stay clear of system insets.
// Its glass is tinted from the leading edge and stands on the rail surface colour.
Item {
    id: rail

    property var entries: []
    property int selectedIndex: 0
    property bool isDark: false
    // The ShellNavigationMode whose style the rail takes.
    property int mode: ShellNavigationMode.FoldRightRail
    property int edge: DashboardNavigationRailEdge.Trailing
    // The window's padding on the rail's side, and at the top.
    property real sidePadding: 0
    property real topPadding: 0
    // Portrait windows push the trailing rail's brand lower under a side status bar.
    property bool portrait: false
    // What the glass blurs: the shell's backdrop, and the rail's place in it.
    property Item backdrop: null
    property rect backdropRect: Qt.rect(0, 0, width, height)

    readonly property bool trailing: edge === DashboardNavigationRailEdge.Trailing
    readonly property bool showsLabels: mode === ShellNavigationMode.FoldRightRail
    readonly property real railWidth: mode === ShellNavigationMode.FoldRightRail ? 80
                                    : mode === ShellNavigationMode.TabletLeftRail ? 92 : 72
    readonly property real itemHeight: showsLabels ? 60 : 56
    // Where the items' column sits inside the rail.
    readonly property real contentX: trailing ? (width - railWidth) / 2 - (sidePadding > 0 ? 6 : 0) : sidePadding
    readonly property real brandSpacer: sidePadding > 0 ? Math.max(16, (portrait ? 168 : 124) - topPadding) : 16
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property color accent: AppUiColorConstants.actionBg(isDark)
    readonly property color inactive: AppUiColorConstants.navInactiveFg(isDark)

    signal selected(int position)

    objectName: "dashboardNavigationRail"
    width: trailing ? Math.max(railWidth, sidePadding) : railWidth + sidePadding

    Rectangle {
        anchors.fill: parent
        color: rail.tokens.railSurface
    }

    AppGlassChrome {
        anchors.fill: parent
        edge: AppGlassEdge.Leading
        isDark: rail.isDark
        backdrop: rail.backdrop
        backdropRect: rail.backdropRect
    }

    // The rail border colour at 35 %, on the side that faces the content.
    Rectangle {
        objectName: "railBorder"
        x: rail.trailing ? 0 : rail.width - 1
        width: 1
        height: parent.height
        color: Qt.rgba(rail.tokens.border.r, rail.tokens.border.g, rail.tokens.border.b, 0.35)
    }

    Flickable {
        id: list
        x: rail.contentX
        width: rail.railWidth
        height: rail.height
        contentHeight: column.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: column
            width: list.width
            topPadding: rail.trailing ? rail.brandSpacer : (rail.mode === ShellNavigationMode.PhoneLandscapeLeftRail ? 8 : 0)
            spacing: 4

            AppBrandIcon {
                objectName: "railBrand"
                visible: rail.trailing
                size: 32
                anchors.horizontalCenter: parent.horizontalCenter
                Accessible.role: Accessible.Graphic
                Accessible.name: LabelTranslation.translate("app_name")
            }

            // 16 between the brand and the items; the column's own 4 is part of it.
            Item {
                visible: rail.trailing
                width: 1
                height: 12
            }

            Repeater {
                model: rail.entries

                delegate: Item {
                    id: item

                    required property var modelData
                    required property int index
                    readonly property bool isSelected: index === rail.selectedIndex
                    readonly property color ink: isSelected ? rail.accent : rail.inactive

                    objectName: "railItem" + modelData.tabId
                    width: column.width
                    height: rail.itemHeight
                    Accessible.role: Accessible.Button
                    Accessible.name: LabelTranslation.translate(modelData.destination.labelKey)
                    Accessible.checkable: true
                    Accessible.checked: isSelected
                    Accessible.onPressAction: rail.selected(index)

                    Column {
                        anchors.centerIn: parent
                        spacing: 2

                        DashboardNavIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            destination: item.modelData.destination
                            selected: item.isSelected
                            size: 32
                            color: item.ink
                        }

                        Text {
                            visible: rail.showsLabels
                            width: item.width - 4
                            horizontalAlignment: Text.AlignHCenter
                            text: LabelTranslation.translate(item.modelData.destination.labelKey)
                            color: item.ink
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            lineHeight: 1.2
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: rail.selected(item.index)
                    }
                }
            }
        }
    }
}
