import QtQuick
import Quorvalin

// One day of the month grid: the day number in bold and, with entries, their count below, in the
// colours the page state chose for it (roles of MosaroColorTokens). A day outside the month is
// empty space without a tap.
Item {
    id: cell

    property bool isDark: false
    // The page state's cell data.
    property var cellData: ({})
    property var tapAction: null

    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool inMonth: cellData.inMonth === true
    readonly property int count: cellData.count || 0

    function colorOf(role) {
        const value = role ? tokens[role] : undefined
        return value !== undefined ? value : "transparent"
    }

    objectName: "assemblyMonthCell_" + (cellData.dateKey || "")
    implicitHeight: 48
    Accessible.role: inMonth ? Accessible.Button : Accessible.NoRole
    Accessible.name: inMonth ? cellData.dayLabel + (count > 0 ? ", " + count : "") : ""
    Accessible.onPressAction: if (cell.inMonth && typeof cell.tapAction === "function") cell.tapAction()

    Rectangle {
        id: face
        objectName: "cellFace"
        anchors.fill: parent
        anchors.margins: 2
        visible: cell.inMonth
        radius: 10
        color: cell.colorOf(cell.cellData.fillRole)
        border.width: cell.cellData.borderRole ? 1.5 : 0
        border.color: cell.colorOf(cell.cellData.borderRole)
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }

        Column {
            anchors.centerIn: parent
            spacing: 0

            Text {
                objectName: "cellDay"
                anchors.horizontalCenter: parent.horizontalCenter
                text: cell.cellData.dayLabel || ""
                color: cell.colorOf(cell.cellData.dayRole)
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 14
                font.weight: Font.Bold
                Behavior on color { ColorAnimation { duration: 200 } }
            }
            Text {
                objectName: "cellCount"
                visible: cell.count > 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: String(cell.count)
                color: cell.colorOf(cell.cellData.countRole)
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 11
                font.weight: Font.DemiBold
                Behavior on color { ColorAnimation { duration: 200 } }
            }
        }

        HoverHandler {
            enabled: cell.inMonth
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            objectName: "cellTap"
            enabled: cell.inMonth
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: {
                if (typeof cell.tapAction === "function")
                    cell.tapAction()
            }
        }
    }
}
