import QtQuick
import Quorvalin

// The member's name and e-mail and, for a new member, the temporary password twice: the plain
// presentation's fields. Each field checks itself once it has been changed.
Column {
    id: group

    property bool isDark: false
    property UserFormController form: null

    spacing: 12

    AppLabeledTextField {
        id: nameField
        objectName: "userFormNameField"
        width: parent.width
        isDark: group.isDark
        label: LabelTranslation.translate("user_name")
        text: group.form.name
        readOnly: !group.form.canEditName
        maxLength: 25
        textCapitalization: AppInputKeyboard.Words
        autofillHints: ["name"]
        translateErrors: true
        validator: text => group.form.validateName(text) || null
        onChanged: text => {
            group.form.name = text
            Qt.callLater(nameField.validate)
        }
    }
    AppLabeledTextField {
        id: emailField
        objectName: "userFormEmailField"
        width: parent.width
        isDark: group.isDark
        label: LabelTranslation.translate("email")
        text: group.form.email
        readOnly: !group.form.canEditEmail
        keyboardType: AppInputKeyboard.Email
        autofillHints: ["email"]
        autocorrect: false
        translateErrors: true
        validator: text => group.form.validateEmail(text) || null
        onChanged: text => {
            group.form.email = text
            Qt.callLater(emailField.validate)
        }
    }
    AppLabeledTextField {
        id: passwordField
        objectName: "userFormTemporaryPasswordField"
        width: parent.width
        visible: group.form.requiresAuthProvisioning
        isDark: group.isDark
        label: LabelTranslation.translate("user_temporary_password")
        text: group.form.temporaryPassword
        obscureText: true
        autofillHints: ["password"]
        translateErrors: true
        validator: visible ? text => group.form.validateTemporaryPassword(text) || null : null
        onChanged: text => {
            group.form.temporaryPassword = text
            Qt.callLater(passwordField.validate)
        }
    }
    AppLabeledTextField {
        id: confirmField
        objectName: "userFormConfirmPasswordField"
        width: parent.width
        visible: group.form.requiresAuthProvisioning
        isDark: group.isDark
        label: LabelTranslation.translate("user_confirm_password")
        text: group.form.confirmPassword
        obscureText: true
        autofillHints: ["password"]
        textInputAction: Qt.EnterKeyDone
        translateErrors: true
        validator: visible ? text => group.form.validatePasswordConfirmation(group.form.temporaryPassword, text) || null : null
        onChanged: text => {
            group.form.confirmPassword = text
            Qt.callLater(confirmField.validate)
        }
    }
}
