import QtQuick
import Quorvalin

// The action area at the foot of the order detail: the link rows, one primary button per
// priority action, and More Actions when the sheet has any. Draws nothing when no action applies.
Column {
    id: area

    property bool isDark: false
    property OrderDetailPageState detailState: null
    readonly property var shortcutNames: detailState ? detailState.shortcuts : []
    readonly property var priorityNames: detailState ? detailState.priorityActions : []
    readonly property var sheetNames: detailState ? detailState.sheetActions : []
    readonly property bool isEmpty: shortcutNames.length === 0 && priorityNames.length === 0 && sheetNames.length === 0

    signal moreActionsRequested()

    objectName: "orderDetailActionButtons"
    visible: !isEmpty
    height: isEmpty ? 0 : implicitHeight
    topPadding: 12
    spacing: 12

    function run(name) {
        area.detailState.runAction(name)
    }

    OrderDetailShortcutGroup {
        visible: area.shortcutNames.length > 0
        width: area.width
        isDark: area.isDark
        shortcutNames: area.shortcutNames
        workOrderLabel: area.detailState ? area.detailState.workOrderShortcutLabel : ""
        accountingLabel: area.detailState ? area.detailState.accountingShortcutLabel : ""
        isOpeningWorkOrder: area.detailState ? area.detailState.isOpeningWorkOrder : false
        isOpeningAccounting: area.detailState ? area.detailState.isOpeningAccounting : false
        openAction: name => area.run(name)
    }
    MosaroPrimaryButton {
        objectName: "orderDetailApprove"
        visible: area.priorityNames.indexOf("approve") >= 0
        width: area.width
        isDark: area.isDark
        label: LabelTranslation.translate("order_approve_action")
        icon: AppIcons.check
        busy: area.detailState ? area.detailState.isApproving : false
        tapAction: () => area.run("approve")
    }
    MosaroPrimaryButton {
        objectName: "orderDetailOpenPendingRevision"
        visible: area.priorityNames.indexOf("openPendingRevision") >= 0
        width: area.width
        isDark: area.isDark
        label: area.detailState && area.detailState.pendingRevisionLabelKey.length > 0
               ? LabelTranslation.translate(area.detailState.pendingRevisionLabelKey) : ""
        icon: area.detailState && area.detailState.pendingRevisionLabelKey === "order_revision_create_offer_action"
              ? AppIcons.add : AppIcons.search
        tapAction: () => area.run("openPendingRevision")
    }
    MosaroPrimaryButton {
        objectName: "orderDetailReactivate"
        visible: area.priorityNames.indexOf("reactivate") >= 0
        width: area.width
        isDark: area.isDark
        label: LabelTranslation.translate("order_reactivate_action")
        icon: AppIcons.refresh
        tapAction: () => area.run("reactivate")
    }
    MosaroPrimaryButton {
        objectName: "orderDetailClearHold"
        visible: area.priorityNames.indexOf("clearHold") >= 0
        width: area.width
        isDark: area.isDark
        label: LabelTranslation.translate("order_hold_clear_action")
        tapAction: () => area.run("clearHold")
    }
    OrderRevisionRequestButton {
        objectName: "orderDetailRequestRevision"
        visible: area.priorityNames.indexOf("requestRevision") >= 0
        width: area.width
        isDark: area.isDark
        busy: area.detailState ? area.detailState.isRevisionBusy : false
        pressAction: () => area.run("requestRevision")
    }
    MosaroSecondaryButton {
        objectName: "orderDetailMoreActions"
        visible: area.sheetNames.length > 0
        width: area.width
        minimumHeight: 44
        isDark: area.isDark
        label: LabelTranslation.translate("more_actions_action")
        tapAction: () => area.moreActionsRequested()
    }
}
