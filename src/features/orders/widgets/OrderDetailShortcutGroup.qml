import QtQuick
import Quorvalin

// The order's link rows: its source offer, its work order and its accounting, each as the layout
// lists it. The work-order and accounting rows show a spinner and take no taps while they open.
AppShortcutGroup {
    id: group

    property var shortcutNames: []
    property string workOrderLabel
    property string accountingLabel
    property bool isOpeningWorkOrder: false
    property bool isOpeningAccounting: false
    property var openAction: null

    objectName: "orderDetailShortcutGroup"
    framed: true

    AppShortcutLink {
        objectName: "orderDetailViewLinkedOffer"
        visible: group.shortcutNames.indexOf("viewLinkedOffer") >= 0
        width: group.width
        isDark: group.isDark
        icon: AppIcons.navOffers
        label: LabelTranslation.translate("order_view_linked_offer")
        tapAction: () => group.openAction("viewLinkedOffer")
    }
    AppShortcutLink {
        objectName: "orderDetailWorkOrderLink"
        visible: group.shortcutNames.indexOf("workOrder") >= 0
        width: group.width
        isDark: group.isDark
        icon: AppIcons.billOfMaterials
        label: group.workOrderLabel
        busy: group.isOpeningWorkOrder
        tapAction: () => group.openAction("workOrder")
    }
    AppShortcutLink {
        objectName: "orderDetailAccountingLink"
        visible: group.shortcutNames.indexOf("accounting") >= 0
        width: group.width
        isDark: group.isDark
        icon: AppIcons.pdfDocument
        label: group.accountingLabel
        busy: group.isOpeningAccounting
        tapAction: () => group.openAction("accounting")
    }
}
