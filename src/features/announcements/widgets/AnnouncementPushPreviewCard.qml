import QtQuick
import Quorvalin

// How the announcement will look as a push message: the product name, the title (or its
// placeholder) and the sender's line (or the body placeholder's), under a heading.
Column {
    id: preview

    property bool isDark: false
    property string title
    property string body
    property string senderDisplayName
    property var metrics: ({
        width: Window.window ? Window.window.width : preview.width,
        height: Window.window ? Window.window.height : preview.height
    })
    readonly property bool subpageChrome: MosaroPhoneLayout.usesMosaroSubpageChrome(metrics)
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property string shownTitle: title.trim() !== "" ? title.trim()
                                         : LabelTranslation.translate("announcement_preview_title_placeholder")
    readonly property string shownBody: AnnouncementListTexts.pushBody(
                                            body.trim() !== "" ? body
                                                               : LabelTranslation.translate("announcement_preview_body_placeholder"),
                                            senderDisplayName)

    // Off where the pane around it shows the heading.
    property bool showsHeading: true

    objectName: "announcementPushPreviewCard"
    spacing: subpageChrome ? 0 : 8

    MosaroSectionLabel {
        width: parent.width
        visible: preview.showsHeading && preview.subpageChrome
        isDark: preview.isDark
        text: LabelTranslation.translate("announcement_push_preview_title")
    }
    Text {
        width: parent.width
        visible: preview.showsHeading && !preview.subpageChrome
        leftPadding: 4
        text: LabelTranslation.translate("announcement_push_preview_title").toLocaleUpperCase(AppSettings.locale)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: preview.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
        font.capitalization: Font.MixedCase
    }
    DashboardListCard {
        width: parent.width
        isDark: preview.isDark
        padding: 14

        Column {
            width: parent.width
            spacing: 4

            Text {
                width: parent.width
                text: LabelTranslation.translate("app_name")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: preview.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 11
            }
            Text {
                objectName: "announcementPreviewTitle"
                width: parent.width
                text: preview.shownTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: preview.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "announcementPreviewBody"
                width: parent.width
                text: preview.shownBody
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: preview.tokens.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
            }
        }
    }
}
