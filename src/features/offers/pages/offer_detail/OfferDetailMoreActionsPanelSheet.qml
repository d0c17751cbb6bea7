import QtQuick
import QtQuick.Layouts
import Quorvalin

// The offer detail's further actions as a kit panel: the title, one loading button per action
// (the delete destructive) showing progress while its flow runs, then Cancel. A button closes
// the panel with its action's name; the page runs it once the panel has gone.
AppFormSheetFrame {
    id: sheet

    property bool isDark: AppSettings.isDark
    property var actionNames: []
    property bool isDeleting: false
    property bool isEditingCustomerInfo: false
    property bool isEditingPricing: false

    objectName: "offerDetailMoreActionsSheet"
    title: LabelTranslation.translate("more_actions_title")
    actions: [
        AppSecondaryButton {
            objectName: "moreActionsCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]

    function labelKey(action) {
        switch (action) {
        case "editCustomerInfo": return "edit_offer_customer_action"
        case "editPricing": return "offer_edit_pricing_action"
        case "requestDiscount": return "discount_request_create_action"
        case "recordAccess": return "record_access_grant_action"
        case "delete": return "offer_delete_action"
        }
        return ""
    }

    function busy(action) {
        return (action === "editCustomerInfo" && isEditingCustomerInfo)
            || (action === "editPricing" && isEditingPricing)
            || (action === "delete" && isDeleting)
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        Repeater {
            model: sheet.actionNames.filter(action => sheet.labelKey(action).length > 0)

            delegate: Item {
                id: slot

                required property string modelData
                readonly property bool destructive: modelData === "delete"

                objectName: "moreAction_" + modelData
                Layout.fillWidth: true
                implicitHeight: 44

                AppLoadingSecondaryButton {
                    visible: !slot.destructive
                    width: parent.width
                    isDark: sheet.isDark
                    text: LabelTranslation.translate(sheet.labelKey(slot.modelData))
                    loading: sheet.busy(slot.modelData)
                    pressAction: sheet.busy(slot.modelData) ? null : () => AppPopupRoute.pop(sheet, slot.modelData)
                }
                AppLoadingDestructiveSecondaryButton {
                    visible: slot.destructive
                    width: parent.width
                    isDark: sheet.isDark
                    text: LabelTranslation.translate("offer_delete_action")
                    loading: sheet.busy(slot.modelData)
                    pressAction: sheet.busy(slot.modelData) ? null : () => AppPopupRoute.pop(sheet, slot.modelData)
                }
            }
        }
    }
}
