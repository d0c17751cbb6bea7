import QtQuick
import QtQuick.Controls
import Quorvalin

// Sets a new password with the code of a mailed reset link, then returns to the sign-in page
// (signing out when the reset account is the one signed in here).
AppPageScaffold {
    id: page

    // The address the link was mailed to, and the link's code.
    property string email
    property string oobCode

    objectName: "newPasswordPage"
    isDark: AppSettings.isDark
    topBar: AuthSubPageAppBar {
        isDark: page.isDark
        titleKey: "forgot_password_title"
        showsBack: true
    }

    readonly property alias controller: controller

    // Off the navigator the page is gone for its waits, even before it is destroyed.
    StackView.onRemoved: controller.pageShown = false

    function submit() {
        if (controller.busy)
            return
        if (!AppFormStateValidation.validateWithFeedback(group.form))
            return
        controller.submit(page.oobCode, newSpec.text, page.email)
    }

    // The change-password form's rules for the new password and its confirmation.
    ChangePasswordController {
        id: rules
    }

    NewPasswordController {
        id: controller
        onFailed: (message) => AppSnackBar.show(page, message, AppSnackBarType.Alert)
    }

    AuthFormScrollBody {
        anchors.fill: parent
        centring: false
        safeTop: page.contentTopPadding
        safeBottom: page.contentBottomPadding

        Item {
            implicitHeight: card.implicitHeight

            AuthFormCard {
                id: card
                width: parent.width
                isDark: page.isDark
                titleKey: "forgot_password_title"

                AuthFormInputGroup {
                    id: group
                    width: parent.width
                    isDark: page.isDark
                    specs: [
                        AuthFormInputFieldSpec {
                            id: newSpec
                            fieldName: "newPasswordField"
                            labelKey: "change_password_new"
                            obscureText: true
                            autofillHints: ["newPassword"]
                            textInputAction: Qt.EnterKeyNext
                            validator: (text) => rules.validateNewPassword(text)
                        },
                        AuthFormInputFieldSpec {
                            id: confirmSpec
                            fieldName: "newPasswordConfirmField"
                            labelKey: "change_password_confirm"
                            obscureText: true
                            autofillHints: ["newPassword"]
                            textInputAction: Qt.EnterKeyDone
                            submitAction: page.submit
                            validator: (text) => rules.validateConfirmPassword(newSpec.text, text)
                        }
                    ]
                }
                AuthLoadingPrimaryButton {
                    objectName: "newPasswordSubmitButton"
                    width: parent.width
                    isDark: page.isDark
                    busy: controller.busy
                    labelKey: "change_password_submit"
                    buttonAction: page.submit
                    autofocus: false
                }
            }
        }
    }
}
