import QtQuick
import Quorvalin

// The change-password form of the user's own settings record. The host owns the texts (the
// three specs' text) and the controller, decides whether the button is enabled (`canSubmit`, usually from
// ChangePasswordController.canSubmit) and reports the outcome of `submitAction`. Each field
// validates as soon as the user has changed it.
Column {
    id: root

    property bool isDark: false
    property bool busy: false
    property bool canSubmit: false
    property var submitAction: null
    property ChangePasswordController controller: null

    readonly property alias form: group.form
    readonly property alias currentSpec: currentSpec
    readonly property alias newSpec: newSpec
    readonly property alias confirmSpec: confirmSpec

    spacing: 0

    AuthFormInputGroup {
        id: group
        width: parent.width
        isDark: root.isDark
        validatesOnInteraction: true
        specs: [
            AuthFormInputFieldSpec {
                id: currentSpec
                fieldName: "changePasswordCurrentField"
                labelKey: "change_password_current"
                obscureText: true
                autofillHints: ["password"]
                textInputAction: Qt.EnterKeyNext
                validator: (text) => root.controller.validateCurrentPassword(text)
            },
            AuthFormInputFieldSpec {
                id: newSpec
                fieldName: "changePasswordNewField"
                labelKey: "change_password_new"
                obscureText: true
                autofillHints: ["password"]
                textInputAction: Qt.EnterKeyNext
                validator: (text) => root.controller.validateNewPassword(text)
            },
            AuthFormInputFieldSpec {
                id: confirmSpec
                fieldName: "changePasswordConfirmField"
                labelKey: "change_password_confirm"
                obscureText: true
                autofillHints: ["password"]
                textInputAction: Qt.EnterKeyDone
                validator: (text) => root.controller.validateConfirmPassword(newSpec.text, text)
            }
        ]
    }

    AuthFormFootnote {
        width: parent.width
        isDark: root.isDark
        key: "change_password_subtitle"
    }

    AuthLoadingPrimaryButton {
        objectName: "changePasswordSubmitButton"
        width: parent.width
        isDark: root.isDark
        busy: root.busy
        labelKey: "change_password_submit"
        buttonAction: root.canSubmit ? root.submitAction : null
        autofocus: false
    }
}
