// STUB: owned by the workflow engineer, who replaces this file whole.
import QtQuick
import Quorvalin

// Sets, changes or clears an order's planned assembly date through the controller.
Item {
    property bool isDark: false
    property bool hasDate: false
    property bool canSet: false
    property bool canClear: false
    property string setLabelKey: "order_set_assembly_date_action"
    property string changeLabelKey: "order_change_assembly_date_action"
    property string clearLabelKey: "order_clear_assembly_date_action"
    property string clearTitleKey: "order_clear_assembly_date_title"
    property string clearConfirmKey: "order_clear_assembly_date_confirm"
    property date pickerStartDate: new Date()
    // OrderDetailController: its setPlannedAssemblyDate and clearPlannedAssemblyDate.
    property var controller: null

    implicitHeight: 0
}
