import QtQuick
import QtQuick.Layouts
import Quorvalin

// The order detail's further actions as an adaptive panel: the title, one button per action
// (the delete showing progress while it runs), then Cancel. A button closes the panel with its
// action's name; the page runs it once the panel has gone.
AppFormSheetFrame {
    id: sheet

    property bool isDark: AppSettings.isDark
    property var actionNames: []
    property bool isDeleting: false
    property bool isEditingCustomerInfo: false

    objectName: "orderDetailMoreActionsSheet"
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

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        Repeater {
            model: sheet.actionNames.filter(action => OrderDetailActionLabels.sheetLabelKey(action).length > 0)

            delegate: Item {
                id: slot

                required property string modelData
                readonly property bool destructive: OrderDetailActionLabels.isDestructive(modelData)
                readonly property bool busy: (modelData === "editCustomerInfo" && sheet.isEditingCustomerInfo)
                                             || (modelData === "delete" && sheet.isDeleting)

                objectName: "moreAction_" + modelData
                Layout.fillWidth: true
                implicitHeight: 44

                AppLoadingSecondaryButton {
                    visible: !slot.destructive
                    width: parent.width
                    isDark: sheet.isDark
                    text: LabelTranslation.translate(OrderDetailActionLabels.sheetLabelKey(slot.modelData))
                    loading: false
                    pressAction: slot.busy ? null : () => AppPopupRoute.pop(sheet, slot.modelData)
                }
                AppLoadingDestructiveSecondaryButton {
                    visible: slot.destructive
                    width: parent.width
                    isDark: sheet.isDark
                    text: LabelTranslation.translate(OrderDetailActionLabels.sheetLabelKey(slot.modelData))
                    loading: slot.modelData === "delete" && slot.busy
                    pressAction: slot.busy ? null : () => AppPopupRoute.pop(sheet, slot.modelData)
                }
            }
        }
    }
}
