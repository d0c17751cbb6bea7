import QtQuick
import Quorvalin

// PLACEHOLDER until the sign-in page is built: the logo and the page title. Like the sign-in
// page, it starts the scheduled post-sign-in work (the guest boot) after its first frame.
AppPageScaffold {
    id: page

    property bool alive: true

    objectName: "loginPage"
    isDark: AppSettings.isDark

    function startAfterFirstFrame() {
        if (alive)
            AppShellController.startPostSignInWork()
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 24

        LoginBrandLogo {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Text {
            width: parent.width
            text: LabelTranslation.translate("login_title")
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 22
            font.weight: Font.Bold
            color: AppUiColorConstants.textPrimary(page.isDark)
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Component.onCompleted: Qt.callLater(page.startAfterFirstFrame)
    Component.onDestruction: alive = false
}
