import QtQuick
import Quorvalin

// The compose form of the single-column page: title and message with their counters, the
// targeting with its picker, the push preview, the cooldown banner while it runs, and Send.
Column {
    id: form

    property bool isDark: false
    property var controller: null
    property string senderDisplayName
    // The time left before the next send ("4:05"); empty when none remains.
    property string cooldownText
    property bool isSending: false
    // function(): after every change of the form.
    property var formChangedAction: null
    // function(): the send sequence.
    property var sendAction: null
    readonly property alias inputs: inputs
    readonly property bool sendEnabled: inputs.canSend && !isSending && cooldownText === ""
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    component CharacterCounter: Text {
        property string labelKey
        property int length: 0
        property int maximum: 0
        readonly property int remaining: maximum - length
        property bool isDark: false
        objectName: "announcementCharacterCounter"
        width: parent ? parent.width : implicitWidth
        text: LabelTranslation.translate(labelKey) + ": "
              + LabelTranslation.translate("announcement_characters_remaining").replace("{count}", String(remaining))
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: remaining < 0 ? MosaroColorTokens.resolve(isDark).danger : MosaroColorTokens.resolve(isDark).textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }

    objectName: "announcementComposeForm"
    spacing: 12

    AnnouncementComposeInputs {
        id: inputs
        controller: form.controller
        formChangedAction: form.formChangedAction
    }

    SettingsGroupedSectionCard {
        width: parent.width
        isDark: form.isDark
        titleKey: "announcement_compose_title"
        innerSpacing: 10

        AppTextArea {
            objectName: "announcementTitleField"
            width: parent.width
            isDark: form.isDark
            label: LabelTranslation.translate("announcement_title_label")
            textCapitalization: AppInputKeyboard.Words
            textInputAction: Qt.EnterKeyNext
            maxLength: 50
            minLines: 1
            maxLines: 1
            text: inputs.title
            onTextChanged: inputs.setTitle(text)
        }
        AppTextArea {
            objectName: "announcementBodyField"
            width: parent.width
            isDark: form.isDark
            label: LabelTranslation.translate("announcement_body_label")
            textCapitalization: AppInputKeyboard.Sentences
            maxLength: 9999
            minLines: 4
            maxLines: 4
            text: inputs.body
            onTextChanged: inputs.setBody(text)
        }
        Column {
            width: parent.width
            spacing: 2
            CharacterCounter {
                objectName: "announcementTitleCounter"
                isDark: form.isDark
                labelKey: "announcement_title_label"
                length: inputs.title.length
                maximum: 50
            }
            CharacterCounter {
                objectName: "announcementBodyCounter"
                isDark: form.isDark
                labelKey: "announcement_body_label"
                length: inputs.body.length
                maximum: 500
            }
        }
    }
    SettingsGroupedSectionCard {
        width: parent.width
        isDark: form.isDark
        titleKey: "announcement_targeting_title"
        innerSpacing: 12

        AnnouncementTargetingSelector {
            width: parent.width
            isDark: form.isDark
            inputs: inputs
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
    }
    AnnouncementPushPreviewCard {
        width: parent.width
        isDark: form.isDark
        title: inputs.title
        body: inputs.body
        senderDisplayName: form.senderDisplayName
    }
    AnnouncementSendCooldownBanner {
        width: parent.width
        visible: form.cooldownText !== ""
        isDark: form.isDark
        remainingText: form.cooldownText
    }
    AppLoadingPrimaryButton {
        objectName: "announcementSendButton"
        width: parent.width
        isDark: form.isDark
        text: LabelTranslation.translate("announcement_send_action")
        iconGlyph: AppIcons.send
        loading: form.isSending
        enabled: form.sendEnabled
        pressAction: form.sendEnabled ? function () { if (typeof form.sendAction === "function") form.sendAction() } : null
    }
}
