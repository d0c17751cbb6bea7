import QtQuick
import QtQuick.Layouts
import Quorvalin

// Sets, changes or clears an order's planned assembly date through the controller. Without a
// date: the set button; with one: change and clear, each only where allowed. Picking opens the
// plan's date picker and hands the day to the controller; clearing asks first and holds the
// control busy (every button off, the clear button saying "Please wait...") until it ends.
Item {
    id: actions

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
    property bool busy: false

    readonly property bool showsPick: canSet
    readonly property bool showsClear: hasDate && canClear

    function pick() {
        if (busy)
            return
        const title = LabelTranslation.translateTitleCase(hasDate ? changeLabelKey : setLabelKey)
        OrderAssemblyDateActions.pickAndSet(controller, actions, pickerStartDate, title)
    }
    function askClear() {
        if (busy)
            return
        AppPopupRoute.showAppActionConfirmSheet(AppIcons.trash, clearLabelKey, actions, clearTitleKey,
                                                { confirmKey: clearConfirmKey, destructive: true }, confirmed => {
            if (!confirmed || actions.busy)
                return
            actions.busy = true
            OrderAssemblyDateActions.clear(controller, actions, () => { actions.busy = false })
        })
    }

    objectName: "orderDateFieldActions"
    visible: showsPick || showsClear
    implicitHeight: visible ? row.implicitHeight : 0

    RowLayout {
        id: row
        width: actions.width
        spacing: 12
        enabled: !actions.busy

        AppSecondaryButton {
            objectName: actions.hasDate ? "orderChangeAssemblyDateButton" : "orderSetAssemblyDateButton"
            visible: actions.showsPick
            expand: true
            // Equal halves beside the clear button, whatever their labels.
            Layout.preferredWidth: 1
            isDark: actions.isDark
            text: LabelTranslation.translate(actions.hasDate ? actions.changeLabelKey : actions.setLabelKey)
            pressAction: () => actions.pick()
        }
        AppDestructiveSecondaryButton {
            id: clearButton
            objectName: "orderClearAssemblyDateButton"
            visible: actions.showsClear
            Layout.preferredWidth: 1
            isDark: actions.isDark
            text: actions.busy ? "" : LabelTranslation.translate(actions.clearLabelKey)
            iconGlyph: actions.busy ? "" : AppIcons.trash
            pressAction: () => actions.askClear()

            Row {
                objectName: "orderClearAssemblyDateBusy"
                visible: actions.busy
                anchors.centerIn: parent
                spacing: 8

                AppCircularProgress {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 16
                    color: (actions.isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light).colors.destructive
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: LabelTranslation.translate("please_wait")
                    font.pixelSize: 14
                    color: (actions.isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light).colors.destructive
                }
            }
        }
    }
}
