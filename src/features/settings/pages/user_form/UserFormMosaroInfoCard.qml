import QtQuick
import Quorvalin

// The composition presentation of the member's information: the photo on its tile when there is
// one to show or choose, then the labelled fields on theirs.
Column {
    id: card

    property bool isDark: false
    property UserFormController form: null

    MosaroSectionLabel {
        width: parent.width
        visible: photo.shown
        isDark: card.isDark
        text: LabelTranslation.translateTitleCase("user_form_photo_title")
    }
    MosaroCard {
        width: parent.width
        visible: photo.shown
        isDark: card.isDark

        UserFormPhotoBlock {
            id: photo
            width: parent.width
            isDark: card.isDark
            form: card.form
            diameter: 80
        }
    }
    MosaroSectionLabel {
        width: parent.width
        isDark: card.isDark
        text: LabelTranslation.translateTitleCase("user_form_user_title")
    }
    MosaroCard {
        width: parent.width
        isDark: card.isDark

        Column {
            width: parent.width
            spacing: 14

            UserFormMosaroField {
                id: nameField
                objectName: "userFormNameField"
                width: parent.width
                isDark: card.isDark
                label: LabelTranslation.translate("user_name")
                hint: LabelTranslation.translate("user_name_hint")
                text: card.form.name
                readOnly: !card.form.canEditName
                maxLength: 25
                textCapitalization: AppInputKeyboard.Words
                autofillHints: ["name"]
                validator: text => card.form.validateName(text) || null
                onChanged: text => {
                    card.form.name = text
                    Qt.callLater(nameField.validate)
                }
            }
            UserFormMosaroField {
                id: emailField
                objectName: "userFormEmailField"
                width: parent.width
                isDark: card.isDark
                label: LabelTranslation.translate("email")
                text: card.form.email
                readOnly: !card.form.canEditEmail
                keyboardType: AppInputKeyboard.Email
                autofillHints: ["email"]
                autocorrect: false
                validator: text => card.form.validateEmail(text) || null
                onChanged: text => {
                    card.form.email = text
                    Qt.callLater(emailField.validate)
                }
            }
            UserFormMosaroField {
                id: passwordField
                objectName: "userFormTemporaryPasswordField"
                width: parent.width
                visible: card.form.requiresAuthProvisioning
                isDark: card.isDark
                label: LabelTranslation.translate("user_temporary_password")
                hint: LabelTranslation.translate("user_temporary_password_hint")
                text: card.form.temporaryPassword
                obscureText: true
                autofillHints: ["password"]
                validator: visible ? text => card.form.validateTemporaryPassword(text) || null : null
                onChanged: text => {
                    card.form.temporaryPassword = text
                    Qt.callLater(passwordField.validate)
                }
            }
            UserFormMosaroField {
                id: confirmField
                objectName: "userFormConfirmPasswordField"
                width: parent.width
                visible: card.form.requiresAuthProvisioning
                isDark: card.isDark
                label: LabelTranslation.translate("user_confirm_password")
                hint: LabelTranslation.translate("user_confirm_password_hint")
                text: card.form.confirmPassword
                obscureText: true
                autofillHints: ["password"]
                textInputAction: Qt.EnterKeyDone
                validator: visible ? text => card.form.validatePasswordConfirmation(card.form.temporaryPassword, text) || null : null
                onChanged: text => {
                    card.form.confirmPassword = text
                    Qt.callLater(confirmField.validate)
                }
            }
        }
    }
}
