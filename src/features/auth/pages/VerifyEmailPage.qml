import QtQuick
import Quorvalin

// PLACEHOLDER until the e-mail verification page is built: its title and the address awaiting
// verification.
AppPageScaffold {
    id: page

    // The address awaiting verification; may be empty.
    property string email

    objectName: "verifyEmailPage"
    isDark: AppSettings.isDark

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 12

        Text {
            width: parent.width
            text: LabelTranslation.translate("verify_email_title")
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 22
            font.weight: Font.Bold
            color: AppUiColorConstants.textPrimary(page.isDark)
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "verifyEmailAddress"
            width: parent.width
            text: page.email
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            color: AppUiColorConstants.textMuted(page.isDark)
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
