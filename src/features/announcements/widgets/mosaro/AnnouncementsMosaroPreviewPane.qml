import QtQuick
import Quorvalin

// The wide page's right pane: the push preview and who will receive it, the first five by name.
Rectangle {
    id: pane

    property bool isDark: false
    property var composeController: null
    property string senderDisplayName
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var recipients: inputs.recipients
    readonly property var listed: recipients.slice(0, 5)
    // The count is the estimate, as the confirmation sheet shows it.
    readonly property int count: inputs.estimate
    readonly property int more: Math.max(0, count - listed.length)
    readonly property alias listView: list

    objectName: "announcementsMosaroPreviewPane"
    color: MosaroColorTokens.resolve(isDark).scaffold

    AnnouncementComposeInputs {
        id: inputs
        controller: pane.composeController
    }

    Flickable {
        id: list
        anchors.fill: parent
        anchors.topMargin: 58
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column
            x: 16
            width: list.width - 32
            spacing: 12

            Text {
                width: parent.width
                text: LabelTranslation.translate("announcement_push_preview_title")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: pane.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 17
                font.weight: Font.Bold
            }
            AnnouncementPushPreviewCard {
                width: parent.width
                isDark: pane.isDark
                showsHeading: false
                title: inputs.title
                body: inputs.body
                senderDisplayName: pane.senderDisplayName
            }
            Item {
                width: parent.width
                height: Math.max(recipientsLabel.implicitHeight, recipientsCount.implicitHeight)
                Text {
                    id: recipientsLabel
                    text: LabelTranslation.translate("announcement_detail_recipients")
                    textFormat: Text.PlainText
                    color: pane.tokens.textSecondary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                Text {
                    id: recipientsCount
                    objectName: "previewPaneRecipientCount"
                    anchors.right: parent.right
                    text: LabelTranslation.translate("announcement_targeting_summary_recipients")
                          .replace("{count}", String(pane.count))
                    textFormat: Text.PlainText
                    color: pane.tokens.accent
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
            }
            MosaroSettingsGroup {
                objectName: "previewPaneRecipients"
                width: parent.width
                visible: pane.count > 0
                isDark: pane.isDark

                Repeater {
                    model: pane.listed
                    Item {
                        required property var modelData
                        required property int index
                        objectName: "previewPaneRecipient"
                        width: parent ? parent.width : 0
                        height: 52
                        UserProfileAvatar {
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            isDark: pane.isDark
                            diameter: 32
                            displayName: modelData.name || ""
                            photoUrl: modelData.photoUrl || ""
                        }
                        Text {
                            x: 58
                            width: parent.width - x - 14
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.name || modelData.email || ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: pane.tokens.textPrimary
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 14
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            x: 58
                            width: parent.width - x
                            height: 1
                            visible: index < pane.listed.length - 1 || pane.more > 0
                            color: pane.tokens.divider
                        }
                    }
                }
                Item {
                    objectName: "previewPaneMore"
                    width: parent ? parent.width : 0
                    height: 44
                    visible: pane.more > 0
                    Text {
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: LabelTranslation.translate("announcement_recipients_more").replace("{count}", String(pane.more))
                        textFormat: Text.PlainText
                        color: pane.tokens.textMuted
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 13
                    }
                }
            }
        }
    }
}
