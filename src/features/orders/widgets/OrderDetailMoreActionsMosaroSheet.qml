import QtQuick
import QtQuick.Layouts
import Quorvalin

// The order detail's further actions as a composition sheet: the title, one button per action
// (reject, hold, cancel and delete destructive), then Cancel. A button closes the sheet with its
// action's name; the page runs it once the sheet has gone.
ColumnLayout {
    id: sheet

    property bool isDark: false
    property var actionNames: []
    property bool isDeleting: false
    property bool isEditingCustomerInfo: false
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "orderDetailMoreActionsSheet"
    spacing: 0

    Text {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 18
        font.weight: Font.Bold
        font.capitalization: Font.MixedCase
        color: sheet.colors.textPrimary
        text: LabelTranslation.translate("order_detail_more_actions_title")
    }
    Item { Layout.preferredHeight: 12 }
    Repeater {
        model: sheet.actionNames.filter(action => OrderDetailActionLabels.sheetLabelKey(action).length > 0)

        delegate: Item {
            id: slot

            required property string modelData
            required property int index
            readonly property bool destructive: OrderDetailActionLabels.isDestructive(modelData)
            readonly property bool disabled: (modelData === "editCustomerInfo" && sheet.isEditingCustomerInfo)
                                             || (modelData === "delete" && sheet.isDeleting)

            objectName: "moreAction_" + modelData
            Layout.fillWidth: true
            Layout.topMargin: index > 0 ? 12 : 0
            implicitHeight: destructive ? destructiveButton.implicitHeight : secondaryButton.implicitHeight

            MosaroSecondaryButton {
                id: secondaryButton
                visible: !slot.destructive
                width: parent.width
                isDark: sheet.isDark
                label: LabelTranslation.translate(OrderDetailActionLabels.sheetLabelKey(slot.modelData))
                tapAction: slot.disabled ? null : () => AppPopupRoute.pop(sheet, slot.modelData)
            }
            MosaroDestructiveButton {
                id: destructiveButton
                visible: slot.destructive
                width: parent.width
                isDark: sheet.isDark
                label: LabelTranslation.translate(OrderDetailActionLabels.sheetLabelKey(slot.modelData))
                icon: slot.modelData === "delete" ? AppIcons.trash : ""
                tapAction: slot.disabled ? null : () => AppPopupRoute.pop(sheet, slot.modelData)
            }
        }
    }
    Item { Layout.preferredHeight: 8 }
    MosaroSecondaryButton {
        objectName: "moreActionsCancel"
        Layout.fillWidth: true
        isDark: sheet.isDark
        label: LabelTranslation.translate("cancel")
        tapAction: () => AppPopupRoute.pop(sheet)
    }
}
