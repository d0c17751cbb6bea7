import QtQuick
import Quorvalin

// "Forgot My Password", right-aligned under the fields: opens the reset request page.
Item {
    id: root

    property bool isDark: false
    property var pressAction: null

    objectName: "loginForgotPasswordLink"
    implicitHeight: button.implicitHeight

    LoginTextLinkButton {
        id: button
        objectName: "loginForgotPasswordButton"
        anchors.right: parent.right
        isDark: root.isDark
        text: LabelTranslation.translate("login_forgot_password")
        pressAction: root.pressAction
    }
}
