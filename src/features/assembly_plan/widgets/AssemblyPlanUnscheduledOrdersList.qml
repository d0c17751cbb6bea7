import QtQuick
import Quorvalin

// The orders without an assembly date, in the given order, in an item group that does not
// scroll by itself; with none, the muted empty text. A tap reports the row's order id.
Item {
    id: list

    property bool isDark: false
    // AssemblyPlanOrderRows.unscheduledRows.
    property var orders: []
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    signal selected(string orderId)

    objectName: "assemblyPlanUnscheduledOrdersList"
    implicitHeight: orders.length === 0 ? empty.implicitHeight + 32 : group.implicitHeight

    Text {
        id: empty
        objectName: "assemblyPlanUnscheduledOrdersEmpty"
        y: 16
        width: parent.width
        visible: list.orders.length === 0
        text: LabelTranslation.translate("assembly_plan_link_order_empty")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.family: list.kit.typography.sm.family
        font.pixelSize: list.kit.typography.sm.size
        color: list.kit.colors.mutedForeground
    }
    AppKitItemGroup {
        id: group
        width: parent.width
        visible: list.orders.length > 0
        isDark: list.isDark
        framed: false

        Repeater {
            model: list.orders

            delegate: AssemblyPlanUnscheduledOrderItem {
                required property var modelData

                width: parent ? parent.width : 0
                isDark: list.isDark
                order: modelData
                tapAction: () => list.selected(modelData.orderId)
            }
        }
    }
}
