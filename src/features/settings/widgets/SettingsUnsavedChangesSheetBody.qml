import QtQuick
import QtQuick.Layouts
import Quorvalin

// "Save Changes?": Save (closes with Save), Exit Without Saving (closes with Discard) and Cancel
// (closes with nothing, as dragging the sheet away does).
AppAdaptiveSheetBodyChrome {
    id: chrome

    readonly property bool isDark: AppSettings.isDark
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var padding: AppConfirmSheetConstants.sheetPaddingOf(
                                              chrome.sideSheet, presentation ? presentation.bottomSafeArea : 0)

    objectName: "settingsUnsavedChangesSheet"

    AppSheetScrollBody {
        maxHeight: isFinite(chrome.childMaxHeight) ? chrome.childMaxHeight : 480

        Item {
            implicitWidth: column.implicitWidth + chrome.padding.left + chrome.padding.right
            implicitHeight: column.implicitHeight + chrome.padding.top + chrome.padding.bottom

            ColumnLayout {
                id: column
                x: chrome.padding.left
                y: chrome.padding.top
                width: parent.width - chrome.padding.left - chrome.padding.right
                spacing: 0

                Text {
                    objectName: "unsavedChangesTitle"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: chrome.kit.typography.lg.font
                    color: chrome.kit.colors.foreground
                    text: LabelTranslation.translate("unsaved_changes_title")
                }
                Item { Layout.preferredHeight: 12 }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: chrome.kit.typography.sm.font
                    color: chrome.kit.colors.mutedForeground
                    text: LabelTranslation.translate("unsaved_changes_confirm")
                }
                Item { Layout.preferredHeight: 16 }
                AppPrimaryButtonExpanded {
                    objectName: "unsavedChangesSave"
                    Layout.minimumHeight: 44
                    isDark: chrome.isDark
                    iconGlyph: AppIcons.save
                    text: LabelTranslation.translate("save")
                    pressAction: () => AppPopupRoute.pop(chrome, SettingsUnsavedChanges.Save)
                }
                Item { Layout.preferredHeight: 8 }
                AppDestructiveSecondaryButton {
                    objectName: "unsavedChangesDiscard"
                    isDark: chrome.isDark
                    text: LabelTranslation.translate("exit_without_saving")
                    pressAction: () => AppPopupRoute.pop(chrome, SettingsUnsavedChanges.Discard)
                }
                Item { Layout.preferredHeight: 8 }
                AppSecondaryButtonExpanded {
                    objectName: "unsavedChangesCancel"
                    isDark: chrome.isDark
                    text: LabelTranslation.translate("cancel")
                    pressAction: () => AppPopupRoute.pop(chrome)
                }
            }
        }
    }
}
