import QtQuick
import Quorvalin

// The order badges in their states: the work-order tile with and without a revision line, the
// list's work-order badge, the volume badges, the status chips of every kind, the on-hold
// colours and the status filter field with all and with two statuses selected.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var hold: OrderListBadges.onHoldColors(dark)

    implicitHeight: column.implicitHeight + 48

    component Caption: Text {
        width: parent ? parent.width : 0
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    Rectangle {
        anchors.fill: parent
        color: gallery.colors.scaffold
    }

    Column {
        id: column
        x: 24
        y: 24
        width: Math.min(parent.width - 48, 560)
        spacing: 12

        Caption { text: "Work-order tile · with revision line · list badge · volume badges" }
        Row {
            spacing: 12
            OrdersMosaroWorkOrderTile { isDark: gallery.dark; number: "3042"; color: "#0858E6" }
            OrdersMosaroWorkOrderTile { isDark: gallery.dark; number: "3117"; revisionLine: "Rev.2"; color: "#0858E6" }
            OrderListWorkOrderBadge { isDark: gallery.dark; number: "3042" }
            OrderListWorkOrderBadge { isDark: gallery.dark; number: "3117"; revisionLine: "Rev.2" }
            OrdersMosaroVolumeBadge { isDark: gallery.dark; volumeText: "24.50" }
            OrdersMosaroVolumeBadge { isDark: gallery.dark; volumeText: "1,234.75" }
        }

        Caption { text: "Status chips" }
        Flow {
            width: parent.width
            spacing: 6
            MosaroOrderStatusChip { isDark: gallery.dark; label: "Pending Approval"; variant: MosaroOrderStatusVariant.PendingApproval }
            MosaroOrderStatusChip { isDark: gallery.dark; label: "Approved"; variant: MosaroOrderStatusVariant.Accepted }
            MosaroOrderStatusChip { isDark: gallery.dark; label: "Kaynak"; variant: MosaroOrderStatusVariant.InProduction }
            MosaroOrderStatusChip { isDark: gallery.dark; label: "Delivered"; variant: MosaroOrderStatusVariant.ProductionComplete }
            MosaroOrderStatusChip { isDark: gallery.dark; label: "Cancelled"; variant: MosaroOrderStatusVariant.Preparing }
            MosaroOrderStatusChip { isDark: gallery.dark; label: "On Hold"; variant: MosaroOrderStatusVariant.OnHold }
            Rectangle {
                width: holdText.implicitWidth + 18
                height: holdText.implicitHeight + 10
                radius: 10
                color: gallery.hold.fill
                Text {
                    id: holdText
                    anchors.centerIn: parent
                    text: "On Hold"
                    color: gallery.hold.text
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 12
                    font.weight: Font.Bold
                }
            }
        }

        Caption { text: "Card chips: revised, status, priority, assembly" }
        OrdersMosaroListCardChips {
            width: parent.width
            isDark: gallery.dark
            revised: true
            statusLabel: "Kesim"
            statusVariant: MosaroOrderStatusVariant.InProduction
            priorityLabel: "Priority: Urgent"
            isUrgent: true
            assemblyLabel: "Assembly: 03/10/2026 – 03/11/2026"
        }

        Caption { text: "Status filter: all, two statuses" }
        OrdersMosaroStatusFilter { width: parent.width; isDark: gallery.dark; selection: 31 }
        OrdersMosaroStatusFilter { width: parent.width; isDark: gallery.dark; selection: 3 }

        Caption { text: "Empty states" }
        Row {
            width: parent.width
            height: 220
            OrdersMosaroEmptyState { width: parent.width / 2; height: parent.height + 88; isDark: gallery.dark; noOrdersAtAll: true }
            OrdersMosaroEmptyState { width: parent.width / 2; height: parent.height + 88; isDark: gallery.dark; noOrdersAtAll: false }
        }
    }
}
