import QtQuick
import QtQuick.Layouts
import Quorvalin

// The profile photo's actions: choose (closes with "choose"), remove when there is a photo
// (closes with "remove"), cancel (closes with nothing). Shown by ProfilePhotoActionSheet.
AppAdaptiveSheetBodyChrome {
    id: chrome

    property bool hasPhoto: false
    readonly property bool isDark: AppSettings.isDark
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var padding: AppConfirmSheetConstants.sheetPaddingOf(
                                              chrome.sideSheet, presentation ? presentation.bottomSafeArea : 0)

    objectName: "profilePhotoActionSheet"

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
                    objectName: "profilePhotoSheetTitle"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: chrome.kit.typography.lg.font
                    color: chrome.kit.colors.foreground
                    text: LabelTranslation.translate("profile_photo_dialog_title")
                }
                Item { Layout.preferredHeight: 16 }
                AppPrimaryButtonExpanded {
                    objectName: "profilePhotoChooseButton"
                    Layout.minimumHeight: 44
                    isDark: chrome.isDark
                    iconGlyph: AppIcons.image
                    text: LabelTranslation.translate("profile_photo_choose")
                    pressAction: () => AppPopupRoute.pop(chrome, "choose")
                }
                Item {
                    visible: chrome.hasPhoto
                    Layout.preferredHeight: 8
                }
                AppDestructiveSecondaryButton {
                    objectName: "profilePhotoRemoveButton"
                    visible: chrome.hasPhoto
                    Layout.minimumHeight: 44
                    isDark: chrome.isDark
                    text: LabelTranslation.translate("profile_photo_remove")
                    pressAction: () => AppPopupRoute.pop(chrome, "remove")
                }
                Item { Layout.preferredHeight: 8 }
                AppKitButton {
                    objectName: "profilePhotoCancelButton"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 44
                    isDark: chrome.isDark
                    kind: AppButtonStyles.Outline
                    text: LabelTranslation.translate("cancel")
                    pressAction: () => AppPopupRoute.pop(chrome)
                }
            }
        }
    }
}
