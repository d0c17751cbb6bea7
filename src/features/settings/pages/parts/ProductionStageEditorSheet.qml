import QtQuick
import QtQuick.Layouts
import Quorvalin

// Adds or edits one production stage: its label, at most 50 characters. Confirm is enabled for a
// label that is not blank and, when editing, differs from the stage's label; Edit offers Delete,
// which asks first.
AppFormSheetFrame {
    id: sheet

    property ProductionStageEditorState session: null
    readonly property bool isDark: session ? session.isDark : AppSettings.isDark
    readonly property bool submitting: session !== null && session.isSubmitting

    objectName: "productionStageEditorSheet"
    title: session ? LabelTranslation.translate(session.titleKey) : ""
    actions: [
        AppLoadingPrimaryButton {
            objectName: "stageSheetConfirm"
            isDark: sheet.isDark
            text: sheet.session ? LabelTranslation.translate(sheet.session.submitKey) : ""
            iconGlyph: sheet.session && sheet.session.isAdding ? AppIcons.add : AppIcons.save
            loading: sheet.submitting
            pressAction: sheet.session && sheet.session.canConfirm ? () => sheet.session.submit(sheet) : null
        },
        AppSecondaryButton {
            objectName: "stageSheetCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: sheet.submitting ? null : () => AppPopupRoute.pop(sheet)
        }
    ]
    extraButton: AppDestructiveSecondaryButton {
        objectName: "stageSheetDelete"
        visible: sheet.session !== null && sheet.session.hasDeleteAction
        isDark: sheet.isDark
        iconGlyph: AppIcons.trash
        text: LabelTranslation.translate("delete_production_stage")
        pressAction: sheet.submitting ? null : () => sheet.session.requestDelete(sheet)
    }

    AppLabeledTextField {
        objectName: "stageSheetLabel"
        Layout.fillWidth: true
        isDark: sheet.isDark
        label: LabelTranslation.translate("production_stage_label")
        hint: LabelTranslation.translate("enter_production_stage")
        text: sheet.session ? sheet.session.label : ""
        maxLength: sheet.session ? sheet.session.maxLabelLength : 50
        textCapitalization: AppInputKeyboard.Words
        textInputAction: Qt.EnterKeyDone
        readOnly: sheet.submitting
        onChanged: text => { if (sheet.session) sheet.session.label = text }
        onSubmitted: if (sheet.session) sheet.session.submit(sheet)
    }
}
