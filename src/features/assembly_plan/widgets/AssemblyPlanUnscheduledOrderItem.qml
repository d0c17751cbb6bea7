import QtQuick
import Quorvalin

// One order without assembly date: its badge column, then the customer (three lines at most),
// the city and, for an order on hold, the on-hold badge. A tap runs tapAction.
Item {
    id: row

    property bool isDark: false
    // AssemblyPlanOrderRows.unscheduledRow.
    property var order: ({})
    property var tapAction: null
    property int groupPosition: AppItemRippleGeometry.NotInGroup
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    function tap() {
        if (typeof tapAction === "function")
            tapAction()
    }

    objectName: "assemblyPlanUnscheduledOrder_" + order.orderId
    implicitHeight: Math.max(leading.implicitHeight, texts.implicitHeight) + 24
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: order.customerTitle
    Accessible.onPressAction: tap()
    Keys.onReturnPressed: tap()
    AppFocusOutline {
        isDark: row.isDark
    }

    AppItemRipple {
        anchors.fill: parent
        isDark: row.isDark
        groupPosition: row.groupPosition
    }
    AssemblyKitOrderLeading {
        id: leading
        x: 12
        y: 12
        isDark: row.isDark
        order: row.order
    }
    Column {
        id: texts
        x: leading.x + leading.width + 12
        y: 12
        width: row.width - x - 12
        spacing: 4

        Text {
            width: parent.width
            text: row.order.customerTitle
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.family: row.kit.typography.sm.family
            font.pixelSize: row.kit.typography.sm.size
            font.weight: Font.DemiBold
            color: row.kit.colors.foreground
        }
        Text {
            width: parent.width
            visible: row.order.addressLine !== ""
            text: row.order.addressLine
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: row.kit.typography.sm.family
            font.pixelSize: 12
            color: row.kit.colors.mutedForeground
        }
        AssemblyPlanOnHoldOrderBadge {
            visible: row.order.isOnHold === true
            isDark: row.isDark
        }
    }
    TapHandler { onTapped: row.tap() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
