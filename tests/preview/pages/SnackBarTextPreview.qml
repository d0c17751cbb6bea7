import QtQuick
import QtQuick.Controls
import Quorvalin

// Review page for alert snack bars with longer texts over a page: `key` names the text, with
// {path} filled in with a file in Downloads (the open-on-computer failure) or the verification
// link failures.
//   scripts/screenshot --page tests/preview/pages/SnackBarTextPreview.qml --size 390x844 \
//       -- dark=true key=pdf_open_on_computer_no_app
Item {
    id: preview

    property bool dark: false
    property string key: "pdf_open_on_computer_no_app"

    StackView {
        id: navigator
        anchors.fill: parent
        initialItem: Rectangle {
            color: AppSurfaceColors.scaffold(preview.dark)
            Text {
                x: 24
                y: 24
                text: "Offer 2026-0142"
                font.pixelSize: 20
                color: AppUiColorConstants.textPrimary(preview.dark)
            }
        }
    }

    Component.onCompleted: {
        AppSettings.themeMode = preview.dark ? AppSettings.Dark : AppSettings.Light
        NavigationService.navigator = navigator
    }

    Timer {
        interval: 100
        running: true
        onTriggered: AppSnackBar.show(navigator.currentItem,
                                      LabelTranslation.translate(preview.key)
                                          .replace("{path}", "/home/ayse/Downloads/Acme 12,5 G 18F2A3.pdf"),
                                      AppSnackBarType.Alert)
    }
}
