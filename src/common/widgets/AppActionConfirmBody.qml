import QtQuick
import QtQuick.Layouts
import Quorvalin

// The body of the kit's yes/no confirmation (AppPopupRoute.showAppActionConfirmSheet): title,
// message, the confirm button (closes with true) and Cancel (closes with false). The message is
// confirmText when given, else the translation of confirmKey.
ColumnLayout {
    id: body

    property string titleKey
    property string confirmKey
    property string confirmText
    property string actionKey
    property string icon
    property bool destructive: true
    // The kit dialog frame it is shown in, for its text styles; set by the dialog.
    property Item dialogFrame: null
    readonly property bool isDark: AppSettings.isDark
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var titleStyle: dialogFrame ? dialogFrame.titleStyle : kit.typography.lg
    readonly property var bodyStyle: dialogFrame ? dialogFrame.bodyStyle : kit.typography.sm
    readonly property string message: confirmText.length > 0 ? confirmText : LabelTranslation.translate(confirmKey)

    objectName: "appActionConfirmBody"
    spacing: 0

    Text {
        objectName: "confirmTitle"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font: body.titleStyle.font
        color: body.titleStyle.hasColor ? body.titleStyle.color : body.kit.colors.foreground
        text: LabelTranslation.translate(body.titleKey)
    }
    Item { Layout.preferredHeight: 12 }
    Text {
        objectName: "confirmMessage"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font: body.bodyStyle.font
        color: body.bodyStyle.hasColor ? body.bodyStyle.color : body.kit.colors.foreground
        text: body.message
    }
    Item { Layout.preferredHeight: 12 }
    AppKitButton {
        objectName: "confirmButton"
        Layout.fillWidth: true
        Layout.minimumHeight: 44
        isDark: body.isDark
        kind: body.destructive ? AppButtonStyles.DestructiveOutline : AppButtonStyles.Primary
        text: LabelTranslation.translate(body.actionKey)
        iconGlyph: body.icon
        leftPadding: 16
        rightPadding: 16
        topPadding: 10
        bottomPadding: 10
        pressAction: () => AppPopupRoute.pop(body, true)
    }
    Item { Layout.preferredHeight: 8 }
    AppKitButton {
        objectName: "cancelButton"
        Layout.fillWidth: true
        Layout.minimumHeight: 44
        isDark: body.isDark
        kind: AppButtonStyles.Outline
        text: LabelTranslation.translate("cancel")
        leftPadding: 16
        rightPadding: 16
        topPadding: 10
        bottomPadding: 10
        pressAction: () => AppPopupRoute.pop(body, false)
    }
}
