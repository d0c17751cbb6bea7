import QtQuick
import Quorvalin

// The chips of an order card, wrapping 6 apart: revised, the status, the priority and the
// assembly date, each only when it applies (the status always).
Flow {
    id: chips

    property bool isDark: false
    property bool selected: false
    property bool revised: false
    property string statusLabel
    property int statusVariant: MosaroOrderStatusVariant.Accepted
    property string priorityLabel
    property bool isUrgent: false
    property string assemblyLabel

    spacing: 6

    MosaroAttributeChip {
        objectName: "revisedChip"
        visible: chips.revised
        isDark: chips.isDark
        onSelectedRow: chips.selected
        label: LabelTranslation.translate("order_list_revised_badge")
        variant: MosaroAttributeChipVariant.Accent
    }
    MosaroOrderStatusChip {
        objectName: "statusChip"
        width: Math.min(implicitWidth, chips.width)
        isDark: chips.isDark
        label: chips.statusLabel
        variant: chips.statusVariant
    }
    MosaroAttributeChip {
        objectName: "priorityChip"
        visible: chips.priorityLabel !== ""
        isDark: chips.isDark
        onSelectedRow: chips.selected
        label: chips.priorityLabel
        variant: chips.isUrgent ? MosaroAttributeChipVariant.Red : MosaroAttributeChipVariant.Amber
    }
    MosaroAttributeChip {
        objectName: "assemblyChip"
        visible: chips.assemblyLabel !== ""
        isDark: chips.isDark
        onSelectedRow: chips.selected
        label: chips.assemblyLabel
        variant: MosaroAttributeChipVariant.Blue
    }
}
