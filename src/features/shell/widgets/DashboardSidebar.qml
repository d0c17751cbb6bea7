import QtQuick
import Quorvalin

// The 200-wide sidebar of wide windows: the brand and the product name, then one item per
// navigation entry. Item backgrounds stay transparent; only colour marks the selection.
Item {
    id: sidebar

    property var entries: []
    property int selectedIndex: 0
    property bool isDark: false
    property real topPadding: 0
    // What the glass blurs: the shell's backdrop, and the sidebar's place in it.
    property Item backdrop: null
    property rect backdropRect: Qt.rect(0, 0, width, height)
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property color accent: AppUiColorConstants.actionBg(isDark)
    readonly property color inactive: AppUiColorConstants.navInactiveFg(isDark)

    signal selected(int position)

    objectName: "dashboardSidebar"
    width: 200

    AppGlassChrome {
        anchors.fill: parent
        edge: AppGlassEdge.Leading
        isDark: sidebar.isDark
        backdrop: sidebar.backdrop
        backdropRect: sidebar.backdropRect
    }

    // The rail border colour at 35 %, on the side that faces the content.
    Rectangle {
        objectName: "sidebarBorder"
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Qt.rgba(sidebar.tokens.border.r, sidebar.tokens.border.g, sidebar.tokens.border.b, 0.35)
    }

    Row {
        id: brand
        x: 20
        y: sidebar.topPadding + 24
        spacing: 10

        AppBrandIcon {
            size: 22
            anchors.verticalCenter: parent.verticalCenter
        }

        Text {
            width: sidebar.width - 20 - 22 - 10 - 12
            anchors.verticalCenter: parent.verticalCenter
            text: LabelTranslation.translate("app_name")
            color: sidebar.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Column {
        anchors.top: brand.bottom
        anchors.topMargin: 24
        x: 8
        width: sidebar.width - 16
        spacing: 2

        Repeater {
            model: sidebar.entries

            delegate: Item {
                id: item

                required property var modelData
                required property int index
                readonly property bool isSelected: index === sidebar.selectedIndex
                readonly property color ink: isSelected ? sidebar.accent : sidebar.inactive

                objectName: "sidebarItem" + modelData.tabId
                width: parent.width
                height: 44
                Accessible.role: Accessible.Button
                Accessible.name: label.text
                Accessible.checkable: true
                Accessible.checked: isSelected
                Accessible.onPressAction: sidebar.selected(index)

                DashboardNavIcon {
                    id: icon
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    destination: item.modelData.destination
                    selected: item.isSelected
                    size: 22
                    color: item.ink
                }

                Text {
                    id: label
                    anchors.left: icon.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: LabelTranslation.translate(item.modelData.destination.labelKey)
                    color: item.ink
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: sidebar.selected(item.index)
                }
            }
        }
    }
}
