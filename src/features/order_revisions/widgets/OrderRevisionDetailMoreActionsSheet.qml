import QtQuick
import QtQuick.Layouts
import Quorvalin

// The revision detail's destructive actions: the title, one button per action, then Cancel. A
// button closes the sheet with its action's name and the page starts the action once the sheet
// has gone. Opened while the page is busy, the buttons show progress and take no taps.
AppFormSheetFrame {
    id: sheet

    property bool isDark: AppSettings.isDark
    property var actionNames: []
    property bool isBusy: false

    objectName: "orderRevisionDetailMoreActionsSheet"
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
            model: sheet.actionNames

            delegate: AppLoadingDestructiveSecondaryButton {
                required property string modelData

                objectName: "moreAction_" + modelData
                Layout.fillWidth: true
                isDark: sheet.isDark
                text: LabelTranslation.translate(modelData === "reject" ? "order_revision_reject" : "order_revision_cancel")
                loading: sheet.isBusy
                enabled: !sheet.isBusy
                pressAction: sheet.isBusy ? null : () => AppPopupRoute.pop(sheet, modelData)
            }
        }
    }
}
