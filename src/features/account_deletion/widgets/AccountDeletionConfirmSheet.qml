import QtQuick
import QtQuick.Layouts
import Quorvalin

// The password dialog of an account deletion, inside the kit dialog: title, explanation, the
// hidden password input and the two buttons. Delete closes the dialog with the text exactly as
// entered (blanks are a password too); Cancel, Escape and the barrier close it with nothing.
ColumnLayout {
    id: body

    // The kit dialog frame it is shown in, for its text styles; set by the dialog.
    property Item dialogFrame: null
    readonly property bool isDark: AppSettings.isDark
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var titleStyle: dialogFrame ? dialogFrame.titleStyle : kit.typography.lg
    readonly property var bodyStyle: dialogFrame ? dialogFrame.bodyStyle : kit.typography.sm

    function submit() {
        if (AppFormStateValidation.validateWithFeedback(form))
            AppPopupRoute.pop(body, passwordField.text)
    }

    objectName: "accountDeletionConfirmSheet"
    spacing: 0

    Text {
        objectName: "accountDeletionConfirmTitle"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font: body.titleStyle.font
        color: body.titleStyle.hasColor ? body.titleStyle.color : body.kit.colors.foreground
        text: LabelTranslation.translate("account_deletion_title")
    }
    Item { Layout.preferredHeight: 12 }
    Text {
        objectName: "accountDeletionConfirmMessage"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font: body.bodyStyle.font
        color: body.bodyStyle.hasColor ? body.bodyStyle.color : body.kit.colors.foreground
        text: LabelTranslation.translate("account_deletion_password_confirm")
    }
    Item { Layout.preferredHeight: 16 }
    AppShake {
        Layout.fillWidth: true

        AppForm {
            id: form
            width: parent.width
            implicitHeight: passwordField.implicitHeight

            AppLabeledTextField {
                id: passwordField
                objectName: "accountDeletionPasswordField"
                width: parent.width
                isDark: body.isDark
                label: LabelTranslation.translate("account_deletion_password_label")
                obscureText: true
                autocorrect: false
                enableSuggestions: false
                autofillHints: ["password"]
                textInputAction: Qt.EnterKeyDone
                translateErrors: true
                validator: text => text.length > 0 ? null : "account_deletion_password_required"
                onSubmitted: body.submit()
                Component.onCompleted: inputItem.forceActiveFocus()
            }
        }
    }
    Item { Layout.preferredHeight: 16 }
    AppKitButton {
        objectName: "accountDeletionDeleteButton"
        Layout.fillWidth: true
        Layout.minimumHeight: 44
        isDark: body.isDark
        kind: AppButtonStyles.DestructiveOutline
        text: LabelTranslation.translate("account_deletion_action")
        iconGlyph: AppIcons.deleteForever
        leftPadding: 16
        rightPadding: 16
        topPadding: 10
        bottomPadding: 10
        pressAction: () => body.submit()
    }
    Item { Layout.preferredHeight: 8 }
    AppKitButton {
        objectName: "accountDeletionCancelButton"
        Layout.fillWidth: true
        Layout.minimumHeight: 44
        isDark: body.isDark
        kind: AppButtonStyles.Outline
        text: LabelTranslation.translate("cancel")
        leftPadding: 16
        rightPadding: 16
        topPadding: 10
        bottomPadding: 10
        pressAction: () => AppPopupRoute.pop(body)
    }
}
