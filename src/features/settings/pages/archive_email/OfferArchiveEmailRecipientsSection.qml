import QtQuick
import QtQuick.Layouts
import Quorvalin

// "Recipient Addresses": one row per address (a tap edits it), a note while there is none, and
// "Add Recipient" while fewer than ten are listed.
SettingsGroupedSectionCard {
    id: section

    property OfferArchiveEmailController controller: null
    property var addAction: null
    property var editAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var recipients: controller ? controller.recipients : []

    objectName: "archiveRecipientsSection"
    titleKey: "offer_archive_email_recipients_section"
    innerSpacing: 8

    Text {
        objectName: "archiveNoRecipients"
        width: parent.width
        visible: section.recipients.length === 0
        text: LabelTranslation.translate("offer_archive_email_no_recipients")
        wrapMode: Text.Wrap
        color: section.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 14
    }
    Column {
        width: parent.width
        visible: section.recipients.length > 0

        Repeater {
            model: section.recipients

            Column {
                id: row

                required property string modelData
                required property int index

                width: parent ? parent.width : 0

                MosaroListTile {
                    objectName: "archiveRecipientRow" + row.index
                    width: parent.width
                    isDark: section.isDark
                    color: "transparent"
                    cornerRadius: 10
                    leftPadding: 4
                    rightPadding: 4
                    topPadding: 12
                    bottomPadding: 12
                    tapAction: () => section.editAction(row.index)

                    RowLayout {
                        spacing: 10
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData
                            elide: Text.ElideRight
                            color: section.tokens.textPrimary
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 15
                        }
                        AppFontIcon {
                            glyph: AppIcons.settingsArchiveEmail
                            size: 18
                            color: section.tokens.textHint
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    visible: row.index < section.recipients.length - 1
                    color: section.tokens.divider
                }
            }
        }
    }
    AppSecondaryButton {
        objectName: "archiveAddRecipient"
        width: parent.width
        expand: true
        isDark: section.isDark
        iconGlyph: AppIcons.add
        text: LabelTranslation.translate("offer_archive_email_add_recipient")
        pressAction: section.controller && section.controller.canAddRecipient ? () => section.addAction() : null
    }
}
