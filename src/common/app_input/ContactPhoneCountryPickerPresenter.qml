import QtQuick
import Quorvalin

// Shows the phone country picker for ContactPhoneCountryPicker.show in an adaptive sheet. A
// picked country goes to selectAction, then the sheet closes; present() gives the presentation.
QtObject {
    id: presenter

    property Item context
    property bool isDark: false
    property var selectAction: null
    property string selected

    // Gives the panel's presentation.
    function present() {
        return AppAdaptiveSheet.show(sheetContent, context, {}, null)
    }

    property Component sheetContent: Component {
        AppAdaptiveSheetBodyChrome {
            id: chrome
            objectName: "countryPickerSheetBody"
            // presentation and sideSheet come with the chrome.
            readonly property bool side: chrome.sideSheet
            readonly property real bottomSafeArea: presentation ? presentation.bottomSafeArea : 0
            // A bottom sheet stays below 0.92 of the window.
            readonly property real sheetLimit: !side && chrome.Window.window ? 0.92 * chrome.Window.window.height : Infinity
            readonly property real offered: isFinite(chrome.childMaxHeight) ? chrome.childMaxHeight : 360

            AppSheetScrollBody {
                maxHeight: Math.min(chrome.offered, chrome.sheetLimit)
                bottomInset: 28

                Item {
                    implicitWidth: body.implicitWidth + 32
                    implicitHeight: body.implicitHeight + 16 + (chrome.side ? 16 : 0)

                    ContactPhoneCountryPickerBody {
                        id: body
                        x: 16
                        y: 16
                        width: parent.width - 32
                        isDark: presenter.isDark
                        selected: presenter.selected
                        bottomSpacer: chrome.side ? 0 : 16 + chrome.bottomSafeArea
                        selectAction: function (country) {
                            if (typeof presenter.selectAction === "function")
                                presenter.selectAction(country)
                            AppPopupRoute.pop(chrome, country)
                        }
                        cancelAction: function () { AppPopupRoute.pop(chrome) }
                    }
                }
            }
        }
    }
}
