import QtQuick
import QtQuick.Layouts
import Quorvalin

// The hold form: the reason (the first one chosen at the start) and notes. Place on Hold closes
// the sheet with { reason, notes }, notes trimmed and left out when empty; the reason "other"
// needs notes and keeps the sheet open with a message until they change.
AppFormSheetFrame {
    id: sheet

    property bool isDark: AppSettings.isDark
    property string selectedReason: OrderDetailSheets.holdReasons()[0]
    property string validationMessage

    readonly property var sheetKit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    function submit() {
        const notes = notesField.text.trim()
        if (selectedReason === "other" && notes.length === 0) {
            validationMessage = LabelTranslation.translate("order_hold_notes_required")
            return
        }
        const result = { reason: selectedReason }
        if (notes.length > 0)
            result.notes = notes
        AppPopupRoute.pop(sheet, result)
    }

    objectName: "orderHoldSheet"
    title: LabelTranslation.translate("order_hold_title")
    actions: [
        AppDestructiveSecondaryButton {
            objectName: "orderHoldSubmitButton"
            isDark: sheet.isDark
            text: LabelTranslation.translate("order_hold_action")
            pressAction: () => sheet.submit()
        },
        AppSecondaryButton {
            objectName: "orderHoldCancelButton"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]

    Text {
        objectName: "orderHoldMessage"
        Layout.fillWidth: true
        text: LabelTranslation.translate("order_hold_confirm")
        wrapMode: Text.WordWrap
        font.family: sheet.sheetKit.typography.sm.family
        font.pixelSize: sheet.sheetKit.typography.sm.size
        color: sheet.sheetKit.colors.mutedForeground
    }
    Text {
        objectName: "orderHoldReasonCaption"
        Layout.fillWidth: true
        Layout.topMargin: 16
        text: LabelTranslation.translate("order_hold_reason_label")
        font.family: sheet.sheetKit.typography.sm.family
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: sheet.sheetKit.colors.foreground
    }
    AppKitItemGroup {
        objectName: "orderHoldReasons"
        Layout.fillWidth: true
        Layout.topMargin: 8
        isDark: sheet.isDark
        framed: true

        Repeater {
            model: OrderDetailSheets.holdReasons()

            delegate: OrderHoldReasonItem {
                required property string modelData

                width: parent ? parent.width : 0
                isDark: sheet.isDark
                reason: modelData
                selected: sheet.selectedReason === modelData
                onChosen: sheet.selectedReason = modelData
            }
        }
    }
    AppTextArea {
        id: notesField
        objectName: "orderHoldNotesField"
        Layout.fillWidth: true
        Layout.topMargin: 16
        isDark: sheet.isDark
        label: LabelTranslation.translate("order_hold_notes_label")
        hint: LabelTranslation.translate("order_hold_notes_hint")
        textCapitalization: AppInputKeyboard.Sentences
        maxLength: OrderDetailSheets.maxTextLength
        minLines: 3
        maxLines: 4
        onTextChanged: {
            if (sheet.validationMessage.length > 0)
                sheet.validationMessage = ""
        }
    }
    Text {
        objectName: "orderHoldValidationMessage"
        visible: sheet.validationMessage.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: sheet.validationMessage
        wrapMode: Text.WordWrap
        font.family: sheet.sheetKit.typography.sm.family
        font.pixelSize: 12
        color: sheet.sheetKit.colors.destructive
    }
}
