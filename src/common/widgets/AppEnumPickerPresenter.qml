import QtQuick
import Quorvalin

// Shows the enum picker for AppEnumPicker.show: the kit dialog when the context sits in a sheet
// or dialog, else an adaptive sheet. A pick closes it with the option (wrapped, so that any
// option value counts as a pick); present() gives the presentation.
QtObject {
    id: presenter

    property Item context
    property var labelOf: null
    property var selectAction: null
    property var selected
    property string title
    property var options: []
    property bool extendUnderBottomSafeArea: false
    property bool isDark: false

    // Gives the panel's presentation.
    function present() {
        const done = function (result) {
            if (result !== undefined && result !== null && typeof presenter.selectAction === "function")
                presenter.selectAction(result.option)
        }
        if (AppPopupRoute.isAppPopupRoute(context))
            return AppKitDialog.show(dialogContent, context, done)
        return AppAdaptiveSheet.show(sheetContent, context, {}, done)
    }

    // Everything scrolls as one, at most 320 high; the dialog frame pads it by 16.
    property Component dialogContent: Component {
        Flickable {
            id: dialogBody
            objectName: "enumPickerDialogBody"
            readonly property var kit: presenter.isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
            implicitWidth: body.implicitWidth
            implicitHeight: Math.min(320, body.implicitHeight)
            contentWidth: width
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick

            AppEnumPickerBody {
                id: body
                width: dialogBody.width
                isDark: presenter.isDark
                // The kit dialog's title style.
                titleFont: dialogBody.kit.typography.lg.font
                title: presenter.title
                options: presenter.options
                selected: presenter.selected
                labelOf: presenter.labelOf
                pickAction: function (option) { AppPopupRoute.pop(dialogBody, { option: option }) }
                cancelAction: function () { AppPopupRoute.pop(dialogBody) }
            }
        }
    }

    property Component sheetContent: Component {
        AppAdaptiveSheetBodyChrome {
            id: chrome
            objectName: "enumPickerSheetBody"
            readonly property bool extend: presenter.extendUnderBottomSafeArea && !chrome.sideSheet
            readonly property real bottomSafeArea: presentation ? presentation.bottomSafeArea : 0

            AppSheetScrollBody {
                maxHeight: isFinite(chrome.childMaxHeight) ? chrome.childMaxHeight : 320
                bottomInset: chrome.extend ? 0 : 28

                Item {
                    implicitWidth: sheetBody.implicitWidth + 32
                    implicitHeight: sheetBody.implicitHeight + 16 + (chrome.extend ? 16 + chrome.bottomSafeArea : 16)

                    AppEnumPickerBody {
                        id: sheetBody
                        x: 16
                        y: 16
                        width: parent.width - 32
                        isDark: presenter.isDark
                        title: presenter.title
                        options: presenter.options
                        selected: presenter.selected
                        labelOf: presenter.labelOf
                        pickAction: function (option) { AppPopupRoute.pop(chrome, { option: option }) }
                        cancelAction: function () { AppPopupRoute.pop(chrome) }
                    }
                }
            }
        }
    }
}
