import QtQuick
import Quorvalin

// The sign-up form: e-mail, password and its confirmation, and the create button. Validates
// only when submitted.
Column {
    id: root

    property bool isDark: false
    property bool busy: false
    property var submitAction: null

    readonly property alias form: group.form
    readonly property alias emailSpec: emailSpec
    readonly property alias passwordSpec: passwordSpec
    readonly property alias confirmSpec: confirmSpec

    spacing: 16

    AuthFormInputGroup {
        id: group
        width: parent.width
        isDark: root.isDark
        specs: [
            AuthFormInputFieldSpec {
                id: emailSpec
                fieldName: "signUpEmailField"
                labelKey: "email"
                isEmail: true
                autofillHints: ["username", "email"]
                textInputAction: Qt.EnterKeyNext
                validator: (text) => SignUpFormValidation.validateEmail(text)
            },
            AuthFormInputFieldSpec {
                id: passwordSpec
                fieldName: "signUpPasswordField"
                labelKey: "sign_up_password"
                obscureText: true
                autofillHints: ["newPassword"]
                textInputAction: Qt.EnterKeyNext
                validator: (text) => SignUpFormValidation.validatePassword(text)
            },
            AuthFormInputFieldSpec {
                id: confirmSpec
                fieldName: "signUpConfirmField"
                labelKey: "sign_up_password_confirm"
                obscureText: true
                autofillHints: ["newPassword"]
                textInputAction: Qt.EnterKeyDone
                submitAction: root.submitAction
                validator: (text) => SignUpFormValidation.validatePasswordConfirmation(passwordSpec.text, text)
            }
        ]
    }

    AuthLoadingPrimaryButton {
        objectName: "signUpSubmitButton"
        width: parent.width
        isDark: root.isDark
        busy: root.busy
        labelKey: "sign_up_submit"
        buttonAction: root.submitAction
        autofocus: !root.busy
    }
}
