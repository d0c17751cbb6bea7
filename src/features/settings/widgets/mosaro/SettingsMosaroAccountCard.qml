import QtQuick
import QtQuick.Layouts
import Quorvalin

// The signed-in user's card at the top of the settings menu: avatar, name (two lines at most)
// above "My profile", and a chevron. A tap opens the user's own form.
MosaroListTile {
    id: card

    property string displayName
    property string photoUrl
    property string photoBase64
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "settingsAccountCard"
    color: tokens.card
    cornerRadius: 18
    leftPadding: 16
    rightPadding: 16
    topPadding: 14
    bottomPadding: 14
    Accessible.name: displayName

    RowLayout {
        spacing: 14

        UserProfileAvatar {
            Layout.alignment: Qt.AlignVCenter
            isDark: card.isDark
            diameter: 48
            displayName: card.displayName
            photoUrl: card.photoUrl
            photoBase64: card.photoBase64
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Text {
                objectName: "accountCardName"
                Layout.fillWidth: true
                text: card.displayName
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: card.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                text: LabelTranslation.translate("settings_profile_nav_label")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: card.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
            }
        }
        AppFontIcon {
            Layout.alignment: Qt.AlignVCenter
            glyph: card.LayoutMirroring.enabled ? AppIcons.chevronLeft : AppIcons.chevronRight
            size: 20
            color: card.tokens.textHint
        }
    }
}
