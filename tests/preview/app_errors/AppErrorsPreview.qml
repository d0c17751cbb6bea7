import QtQuick
import Quorvalin

// A page behind the error dialog with a snack bar, for screenshots of both.
Rectangle {
    id: page

    property bool dark: false

    color: dark ? "#0B1020" : "#E6E8F2"

    Column {
        x: 40
        y: 40
        spacing: 12
        Repeater {
            model: 6
            Rectangle {
                width: page.width - 80
                height: 56
                radius: 18
                color: page.dark ? "#161B2E" : "#FFFFFF"
                Text {
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Teklif " + (index + 1)
                    font.family: "Inter"
                    font.pixelSize: 15
                    color: page.dark ? "#F1F5F9" : "#0F172A"
                }
            }
        }
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        NavigationService.navigator = page
        AppErrorHandler.reportFailedView("qrc:/qt/qml/Quorvalin/features/offers/pages/OfferDetailPage.qml:41:5: "
            + "Type OfferSummaryCard unavailable\nqrc:/qt/qml/Quorvalin/features/offers/widgets/OfferSummaryCard.qml:12:9: "
            + "Cannot assign to non-existent property \"currency\"")
        // Once the page is in its window.
        Qt.callLater(function() { AppSnackBar.show(page, AppErrorHandler.text("error_dialog_copied"), AppSnackBarType.Info) })
    }
}
