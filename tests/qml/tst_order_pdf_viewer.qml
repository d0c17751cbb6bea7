import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The order PDF viewer: the export's title, open on computer and share in that order, both in
// the interface's language, and the alerts of a failed open or share.
Item {
    id: rootView
    width: 390
    height: 844

    Component {
        id: screenComponent
        OrderWorkshopPdfViewerScreen {
            width: rootView.width
            height: rootView.height
            fileName: "Work Order 3042.pdf"
            title: "Work Order - 3042"
        }
    }

    TestCase {
        name: "OrderPdfViewer"
        when: windowShown

        function initTestCase() {
            NavigationService.navigator = rootView
        }
        function init() {
            AppSettings.locale = Qt.locale("en_US")
            PdfViewerScreenTestDriver.reset(false, "")
        }
        function cleanup() {
            PdfViewerScreenTestDriver.restore()
            AppSettings.locale = Qt.locale("en_US")
        }

        function makeScreen() {
            const screen = createTemporaryObject(screenComponent, rootView, { path: PdfTestDriver.twoPagePdfPath() })
            verify(screen)
            tryVerify(() => actionButtons(screen).length === 2)
            return screen
        }
        function actionButtons(screen) {
            const row = findChild(screen, "pdfViewerHeaderActions")
            const buttons = []
            for (let i = 0; row && i < row.children.length; ++i)
                if (row.children[i].objectName === "pdfViewerHeaderAction")
                    buttons.push(row.children[i])
            return buttons
        }
        function snackShown(text) {
            const views = ErrorTestDriver.shownViews("appSnackBar")
            for (let i = 0; i < views.length; ++i)
                if (views[i].message === text)
                    return true
            return false
        }
        function press(button) {
            tryVerify(() => !isPolishScheduled(button))
            mouseClick(button)
        }

        function test_title_and_actions_data() {
            return [
                { tag: "english", locale: "en_US", open: "Open on computer", share: "Share" },
                { tag: "turkish", locale: "tr_TR", open: "Bilgisayarda aç", share: "Paylaş" }
            ]
        }
        function test_title_and_actions(data) {
            AppSettings.locale = Qt.locale(data.locale)
            const screen = makeScreen()
            const header = findChild(screen, "orderPdfViewerHeader")
            compare(header.title, "Work Order - 3042")
            compare(header.subtitle, "")
            const buttons = actionButtons(screen)
            compare(buttons[0].Accessible.name, data.open)
            compare(buttons[1].Accessible.name, data.share)
        }

        function test_open_on_computer_hands_over_name_and_path() {
            const screen = makeScreen()
            press(actionButtons(screen)[0])
            tryVerify(() => PdfViewerScreenTestDriver.opened().length === 1)
            compare(PdfViewerScreenTestDriver.opened(), ["Work Order 3042.pdf|" + PdfTestDriver.twoPagePdfPath()])
        }

        function test_a_failed_open_is_an_alert_and_the_viewer_stays() {
            PdfViewerScreenTestDriver.reset(true, "")
            const screen = makeScreen()
            press(actionButtons(screen)[0])
            tryVerify(() => snackShown("Could not open PDF"))
            verify(screen.visible)
        }

        function test_share_hands_over_the_file_as_pdf() {
            const screen = makeScreen()
            press(actionButtons(screen)[1])
            compare(PdfViewerScreenTestDriver.shared(), [PdfTestDriver.twoPagePdfPath() + "|application/pdf"])
        }

        function test_a_failed_share_names_the_error() {
            PdfViewerScreenTestDriver.reset(false, "no portal")
            const screen = makeScreen()
            press(actionButtons(screen)[1])
            tryVerify(() => snackShown("Sharing error: no portal"))
            verify(screen.visible)
        }
    }
}
