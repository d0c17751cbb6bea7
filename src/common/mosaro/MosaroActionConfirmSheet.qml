import QtQuick
import QtQuick.Layouts
import Quorvalin

// The Mosaro yes/no confirmation (AppPopupRoute.showMosaroActionConfirmSheet): title, message,
// the destructive action with the delete icon (closes with true) and Cancel (closes with false).
ColumnLayout {
    id: sheet

    property bool isDark: false
    property string titleKey
    property string messageKey
    property string actionKey
    property string icon: AppIcons.trash
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "mosaroActionConfirmSheet"
    spacing: 0

    Text {
        objectName: "confirmTitle"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 18
        font.weight: Font.Bold
        font.capitalization: Font.MixedCase
        lineHeight: 1.35
        color: sheet.colors.textPrimary
        text: LabelTranslation.translate(sheet.titleKey)
    }
    Item { Layout.preferredHeight: 12 }
    Text {
        objectName: "confirmMessage"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Normal
        font.capitalization: Font.MixedCase
        lineHeight: 1.45
        color: sheet.colors.textMuted
        text: LabelTranslation.translate(sheet.messageKey)
    }
    Item { Layout.preferredHeight: 20 }
    MosaroDestructiveButton {
        objectName: "confirmButton"
        Layout.fillWidth: true
        isDark: sheet.isDark
        label: LabelTranslation.translate(sheet.actionKey)
        icon: sheet.icon
        tapAction: () => AppPopupRoute.pop(sheet, true)
    }
    Item { Layout.preferredHeight: 10 }
    MosaroSecondaryButton {
        objectName: "cancelButton"
        Layout.fillWidth: true
        isDark: sheet.isDark
        label: LabelTranslation.translate("cancel")
        tapAction: () => AppPopupRoute.pop(sheet, false)
    }
}
