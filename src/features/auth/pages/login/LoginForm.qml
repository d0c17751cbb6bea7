import QtQuick
import Quorvalin

// The sign-in form: e-mail and password, the forgot-password link and the create-account row
// (both only with the cloud), and the sign-in button. Validates only when submitted.
Column {
    id: root

    property bool isDark: false
    property bool busy: false
    property bool cloudAvailable: false
    property var submitAction: null
    property var forgotPasswordAction: null
    property var createAccountAction: null

    readonly property alias form: group.form
    readonly property alias emailSpec: emailSpec
    readonly property alias passwordSpec: passwordSpec

    spacing: 12

    AuthFormInputGroup {
        id: group
        width: parent.width
        isDark: root.isDark
        specs: [
            AuthFormInputFieldSpec {
                id: emailSpec
                fieldName: "loginEmailField"
                labelKey: "email"
                isEmail: true
                autofillHints: ["username", "email"]
                textInputAction: Qt.EnterKeyNext
                validator: (text) => LoginFormValidation.validateEmail(text)
            },
            AuthFormInputFieldSpec {
                id: passwordSpec
                fieldName: "loginPasswordField"
                labelKey: "login_password"
                obscureText: true
                autofillHints: ["password"]
                textInputAction: Qt.EnterKeyDone
                submitAction: root.submitAction
                validator: (text) => LoginFormValidation.validatePassword(text)
            }
        ]
    }

    LoginForgotPasswordLink {
        visible: root.cloudAvailable
        width: parent.width
        isDark: root.isDark
        pressAction: root.forgotPasswordAction
    }

    AuthLoadingPrimaryButton {
        objectName: "loginSubmitButton"
        width: parent.width
        isDark: root.isDark
        busy: root.busy
        labelKey: "login_submit"
        buttonAction: root.submitAction
        autofocus: !root.busy
    }

    LoginCreateAccountLink {
        visible: root.cloudAvailable
        width: parent.width
        isDark: root.isDark
        pressAction: root.createAccountAction
    }
}
