import QtQuick
import Quorvalin

// The reset request form: a sentence, the e-mail field and the send button. Validates only when
// submitted.
Column {
    id: root

    property bool isDark: false
    property bool busy: false
    property var submitAction: null
    property ForgotPasswordController controller: null

    readonly property alias form: group.form
    readonly property alias emailSpec: emailSpec

    spacing: 16

    AuthFormSubtitle {
        width: parent.width
        isDark: root.isDark
        key: "forgot_password_subtitle"
    }

    AuthFormInputGroup {
        id: group
        width: parent.width
        isDark: root.isDark
        specs: [
            AuthFormInputFieldSpec {
                id: emailSpec
                fieldName: "forgotPasswordEmailField"
                labelKey: "email"
                isEmail: true
                autofillHints: ["email"]
                textInputAction: Qt.EnterKeyDone
                submitAction: root.submitAction
                validator: (text) => root.controller.validateEmail(text)
            }
        ]
    }

    AuthLoadingPrimaryButton {
        objectName: "forgotPasswordSubmitButton"
        width: parent.width
        isDark: root.isDark
        busy: root.busy
        labelKey: "forgot_password_submit"
        buttonAction: root.submitAction
        autofocus: false
    }
}
