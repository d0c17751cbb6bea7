import QtQuick
import Quorvalin

// The bottom dock of narrow windows: one equal-width item per navigation entry.
Item {
    id: bar

    property var entries: []
    property int selectedIndex: 0
    property bool isDark: false
    // The window's bottom padding; the bar keeps its items above it.
    property real bottomPadding: 0
    readonly property color accent: AppUiColorConstants.actionBg(isDark)
    readonly property color inactive: AppUiColorConstants.navInactiveFg(isDark)

    signal selected(int position)

    objectName: "dashboardBottomNavigationBar"
    implicitHeight: 8 + row.height + bottomPadding + 12

    Row {
        id: row
        x: 4
        y: 8
        width: bar.width - 8

        Repeater {
            model: bar.entries

            delegate: Item {
                id: item

                required property var modelData
                required property int index
                readonly property bool isSelected: index === bar.selectedIndex
                readonly property color ink: isSelected ? bar.accent : bar.inactive

                objectName: "dockItem" + modelData.tabId
                width: row.width / Math.max(1, bar.entries.length)
                height: column.height
                Accessible.role: Accessible.Button
                Accessible.name: label.text
                Accessible.checkable: true
                Accessible.checked: isSelected
                Accessible.onPressAction: bar.selected(index)

                Column {
                    id: column
                    width: parent.width
                    spacing: 2

                    DashboardNavIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        destination: item.modelData.destination
                        selected: item.isSelected
                        size: 30
                        color: item.ink
                    }

                    Text {
                        id: label
                        width: parent.width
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
                    onClicked: bar.selected(item.index)
                }
            }
        }
    }
}
