import QtQuick
import Quorvalin

// One order of the link sheet: the volume badge, then the customer and the work-order line. A
// tap runs tapAction.
Item {
    id: row

    property bool isDark: false
    // {orderId, volumeText, customerTitle, subtitle} (AssemblyPlanOrderRows.linkRow).
    property var order: ({})
    property var tapAction: null
    property int groupPosition: AppItemRippleGeometry.NotInGroup
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    function tap() {
        if (typeof tapAction === "function")
            tapAction()
    }

    objectName: "assemblyPlanLinkOrderItem_" + order.orderId
    implicitHeight: Math.max(badge.implicitHeight, texts.implicitHeight) + 20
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
    OrderListVolumeBadge {
        id: badge
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        isDark: row.isDark
        volumeText: row.order.volumeText
    }
    Column {
        id: texts
        x: badge.x + badge.width + 12
        width: row.width - x - 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: row.order.customerTitle
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: row.kit.typography.sm.family
            font.pixelSize: row.kit.typography.sm.size
            font.weight: Font.DemiBold
            color: row.kit.colors.foreground
        }
        Text {
            width: parent.width
            text: row.order.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: row.kit.typography.sm.family
            font.pixelSize: 12
            color: row.kit.colors.mutedForeground
        }
    }
    TapHandler { onTapped: row.tap() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
