import QtQuick
import Quorvalin

// "Don't have an account?" and the button to the sign-up page, centred in a row.
Item {
    id: root

    property bool isDark: false
    property var pressAction: null

    objectName: "loginCreateAccountLink"
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: LabelTranslation.translate("login_no_account_prompt")
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            color: AppUiColorConstants.textMuted(root.isDark)
        }
        AppSecondaryButton {
            objectName: "loginCreateAccountButton"
            anchors.verticalCenter: parent.verticalCenter
            isDark: root.isDark
            text: LabelTranslation.translate("login_create_account_link")
            pressAction: root.pressAction
        }
    }
}
