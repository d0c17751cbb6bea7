import QtQuick
import QtQuick.Layouts
import Quorvalin

// Optional notes before the last production stage is completed. Complete closes the sheet with
// the trimmed notes, empty included; Cancel closes it without a result.
AppFormSheetFrame {
    id: sheet

    property bool isDark: AppSettings.isDark
    property string stageLabel

    readonly property var sheetKit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    objectName: "orderCompletionNotesSheet"
    title: LabelTranslation.translate("order_production_completion_notes_title")
    actions: [
        AppPrimaryButton {
            objectName: "orderCompletionNotesConfirmButton"
            isDark: sheet.isDark
            text: LabelTranslation.translate("order_production_completion_notes_confirm")
            pressAction: () => AppPopupRoute.pop(sheet, notesField.text.trim())
        },
        AppSecondaryButton {
            objectName: "orderCompletionNotesCancelButton"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]

    Text {
        objectName: "orderCompletionNotesPrompt"
        Layout.fillWidth: true
        text: LabelTranslation.translate("order_production_completion_notes_prompt").replace("{stage}", sheet.stageLabel)
        wrapMode: Text.WordWrap
        font.family: sheet.sheetKit.typography.sm.family
        font.pixelSize: sheet.sheetKit.typography.sm.size
        color: sheet.sheetKit.colors.mutedForeground
    }
    AppTextArea {
        id: notesField
        objectName: "orderCompletionNotesField"
        Layout.fillWidth: true
        Layout.topMargin: 16
        isDark: sheet.isDark
        label: LabelTranslation.translate("order_production_completion_notes_label")
        hint: LabelTranslation.translate("order_production_completion_notes_hint")
        textCapitalization: AppInputKeyboard.Sentences
        maxLength: OrderDetailSheets.maxTextLength
        minLines: 4
    }
}
