import QtQuick
import QtQuick.Layouts
import Quorvalin

// Adds or edits one recipient address. Confirm is enabled only for a valid address; a refused
// address (a duplicate, a full list) leaves the sheet open with "Invalid E-Mail". Editing also
// offers Remove, which asks first.
AppFormSheetFrame {
    id: sheet

    property bool isDark: AppSettings.isDark
    property OfferArchiveEmailController controller: null
    // -1 adds.
    property int index: -1
    property string initialAddress
    // function(sheet): asks, then removes the entry and closes the sheet.
    property var deleteAction: null
    readonly property bool adding: index < 0
    readonly property bool canConfirm: controller !== null && controller.canConfirmRecipient(field.text)

    function submit() {
        if (!canConfirm || !controller)
            return
        if (controller.submitRecipient(sheet, index, field.text.trim()))
            AppPopupRoute.pop(sheet, true)
    }

    objectName: "archiveRecipientEditorSheet"
    title: LabelTranslation.translate(adding ? "offer_archive_email_add_recipient" : "offer_archive_email_edit_recipient")
    actions: [
        AppPrimaryButton {
            objectName: "archiveRecipientConfirm"
            isDark: sheet.isDark
            iconGlyph: sheet.adding ? AppIcons.add : AppIcons.check
            text: LabelTranslation.translate(sheet.adding ? "add" : "save")
            pressAction: sheet.canConfirm ? () => sheet.submit() : null
        },
        AppSecondaryButton {
            objectName: "archiveRecipientCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]
    extraButton: AppDestructiveSecondaryButton {
        objectName: "archiveRecipientRemove"
        visible: !sheet.adding
        isDark: sheet.isDark
        iconGlyph: AppIcons.trash
        text: LabelTranslation.translate("offer_archive_email_delete_recipient_action")
        pressAction: () => {
            if (typeof sheet.deleteAction === "function")
                sheet.deleteAction(sheet)
        }
    }

    AppLabeledTextField {
        id: field
        objectName: "archiveRecipientField"
        Layout.fillWidth: true
        isDark: sheet.isDark
        label: LabelTranslation.translate("email")
        text: sheet.initialAddress
        keyboardType: AppInputKeyboard.Email
        textInputAction: Qt.EnterKeyDone
        autocorrect: false
        onSubmitted: sheet.submit()
    }
}
