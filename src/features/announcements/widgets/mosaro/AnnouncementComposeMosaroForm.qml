import QtQuick
import Quorvalin

// The compose form of the composition layer: title and message with their counters, the
// targeting with the recipient estimate, the picker, the push preview when asked, the cooldown
// banner while it runs, and Send.
Column {
    id: form

    property bool isDark: false
    property var controller: null
    property string senderDisplayName
    // The time left before the next send ("4:05"); empty when none remains.
    property string cooldownText
    property bool isSending: false
    // Off in the wide page, which shows the preview in a pane of its own.
    property bool showsPreview: true
    // function(): after every change of the form.
    property var formChangedAction: null
    // function(): the send sequence.
    property var sendAction: null
    readonly property alias inputs: inputs
    readonly property bool sendEnabled: inputs.canSend && !isSending && cooldownText === ""
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    component TrailingLine: Text {
        property bool isDark: false
        width: parent ? parent.width : implicitWidth
        leftPadding: 4
        horizontalAlignment: Text.AlignRight
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: MosaroColorTokens.resolve(isDark).textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }

    objectName: "announcementComposeMosaroForm"
    spacing: 16

    AnnouncementComposeInputs {
        id: inputs
        controller: form.controller
        formChangedAction: form.formChangedAction
    }

    MosaroListTile {
        width: parent.width
        isDark: form.isDark

        Column {
            width: parent.width
            spacing: 16

            Column {
                width: parent.width
                spacing: 4
                UserFormMosaroField {
                    objectName: "announcementMosaroTitleField"
                    width: parent.width
                    isDark: form.isDark
                    label: LabelTranslation.translate("announcement_title_label")
                    hint: LabelTranslation.translate("announcement_preview_title_placeholder")
                    textCapitalization: AppInputKeyboard.Sentences
                    maxLength: 50
                    text: inputs.title
                    onChanged: text => inputs.setTitle(text)
                }
                CounterText {
                    objectName: "announcementMosaroTitleCounter"
                    anchors.right: parent.right
                    isDark: form.isDark
                    count: inputs.title.length
                    maximum: 50
                }
            }
            Column {
                width: parent.width
                spacing: 4
                // Several lines: a message of up to 500 characters does not fit one.
                Text {
                    width: parent.width
                    leftPadding: 4
                    bottomPadding: 2
                    text: LabelTranslation.translate("announcement_body_label")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: form.tokens.textSecondary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                AppTextArea {
                    objectName: "announcementMosaroBodyField"
                    width: parent.width
                    isDark: form.isDark
                    hint: LabelTranslation.translate("announcement_body_hint")
                    textCapitalization: AppInputKeyboard.None
                    maxLength: 500
                    minLines: 3
                    maxLines: 6
                    hasFillColor: true
                    fillColor: form.tokens.surfaceSubtle
                    text: inputs.body
                    onTextChanged: inputs.setBody(text)
                }
                CounterText {
                    objectName: "announcementMosaroBodyCounter"
                    anchors.right: parent.right
                    isDark: form.isDark
                    count: inputs.body.length
                    maximum: 500
                }
            }
            Column {
                width: parent.width
                spacing: 6
                Text {
                    width: parent.width
                    leftPadding: 4
                    text: LabelTranslation.translate("announcement_targeting_title")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: form.tokens.textSecondary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
                AnnouncementTargetingSelector {
                    width: parent.width
                    isDark: form.isDark
                    inputs: inputs
                }
                TrailingLine {
                    objectName: "announcementMosaroRecipients"
                    isDark: form.isDark
                    text: LabelTranslation.translate("announcement_targeting_summary_recipients")
                          .replace("{count}", String(inputs.estimate))
                }
            }
            AnnouncementUserPicker {
                width: parent.width
                visible: inputs.mode === "users"
                isDark: form.isDark
                inputs: inputs
            }
            AnnouncementPermissionPicker {
                width: parent.width
                visible: inputs.mode === "permissions"
                isDark: form.isDark
                inputs: inputs
            }
            AnnouncementPushPreviewCard {
                width: parent.width
                visible: form.showsPreview
                isDark: form.isDark
                title: inputs.title
                body: inputs.body
                senderDisplayName: form.senderDisplayName
            }
        }
    }
    AnnouncementSendCooldownBanner {
        width: parent.width
        visible: form.cooldownText !== ""
        isDark: form.isDark
        remainingText: form.cooldownText
    }
    MosaroPrimaryButton {
        objectName: "announcementMosaroSendButton"
        width: parent.width
        isDark: form.isDark
        icon: AppIcons.send
        label: LabelTranslation.translate("announcement_send_action")
        tapAction: form.sendEnabled ? () => { if (typeof form.sendAction === "function") form.sendAction() } : null
    }
}
