import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The offer PDF viewer: its title and actions, the share tooltip in the document's language
// while the rest follows the interface, and the alerts of a failed open or share.
Item {
    id: rootView
    width: 420
    height: 860

    Component {
        id: screenComponent
        PdfViewerScreen {
            width: rootView.width
            height: rootView.height
            offerId: "18F2A3"
            fileName: "Acme 12,5 G 18F2A3.pdf"
            documentLanguage: "de"
        }
    }

    TestCase {
        name: "PdfViewerScreen"
        when: windowShown

        function initTestCase() {
            // Snack bars show on the navigator, as in the application.
            NavigationService.navigator = rootView
        }
        function init() {
            PdfViewerScreenTestDriver.reset(false, "")
        }
        function cleanup() {
            PdfViewerScreenTestDriver.restore()
            AppSettings.locale = Qt.locale("en_US")
        }

        function makeScreen(properties) {
            const screen = createTemporaryObject(screenComponent, rootView,
                                                 Object.assign({ filePath: PdfTestDriver.twoPagePdfPath() }, properties))
            verify(screen)
            return screen
        }
        function actionButtons(screen) {
            const row = findChild(screen, "pdfViewerHeaderActions")
            if (!row)
                return []
            const buttons = []
            for (let i = 0; i < row.children.length; ++i)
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

        function test_title_and_tooltips_follow_their_languages_data() {
            return [
                { tag: "english interface", locale: "en_US", title: "Quote - 18F2A3", open: "Open on computer" },
                { tag: "turkish interface", locale: "tr_TR", title: "Teklif - 18F2A3", open: "Bilgisayarda aç" }
            ]
        }
        function test_title_and_tooltips_follow_their_languages(data) {
            AppSettings.locale = Qt.locale(data.locale)
            const screen = makeScreen({})
            const header = findChild(screen, "pdfViewerScreenHeader")
            compare(header.title, data.title)
            tryVerify(() => actionButtons(screen).length === 2)
            const buttons = actionButtons(screen)
            compare(buttons[0].Accessible.name, data.open)
            compare(buttons[1].Accessible.name, "Teilen", "the share tooltip speaks the document's language")
        }

        function test_share_is_offered_only_for_stored_offers() {
            const screen = makeScreen({ showShare: false })
            tryVerify(() => actionButtons(screen).length === 1)
            compare(actionButtons(screen)[0].Accessible.name, "Open on computer")
        }

        function test_open_on_computer_hands_over_name_and_path() {
            const screen = makeScreen({})
            tryVerify(() => actionButtons(screen).length === 2)
            press(actionButtons(screen)[0])
            tryVerify(() => PdfViewerScreenTestDriver.opened().length === 1)
            compare(PdfViewerScreenTestDriver.opened(), ["Acme 12,5 G 18F2A3.pdf|" + PdfTestDriver.twoPagePdfPath()])
            verify(!snackShown("Could not open PDF"))
        }

        function test_a_failed_open_is_an_alert_and_the_viewer_stays() {
            PdfViewerScreenTestDriver.reset(true, "")
            const screen = makeScreen({})
            tryVerify(() => actionButtons(screen).length === 2)
            press(actionButtons(screen)[0])
            tryVerify(() => snackShown("Could not open PDF"))
            verify(screen.visible)
        }

        // No program opens PDFs: the desktop opener answers false, and the alert says so and
        // tells where the file lies.
        function test_without_a_pdf_program_the_alert_tells_where_the_file_is() {
            PdfViewerScreenTestDriver.openWithoutPdfProgram()
            const screen = makeScreen({})
            tryVerify(() => actionButtons(screen).length === 2)
            press(actionButtons(screen)[0])
            const copy = PdfViewerScreenTestDriver.downloadsPath() + "/Acme 12,5 G 18F2A3.pdf"
            tryVerify(() => PdfViewerScreenTestDriver.opened().length === 1)
            compare(PdfViewerScreenTestDriver.opened(), [copy])
            tryVerify(() => snackShown("No program on this computer opens PDF files. The file is at " + copy))
            verify(!snackShown("Could not open PDF"))
        }

        function test_share_offers_the_file_as_pdf() {
            const screen = makeScreen({})
            tryVerify(() => actionButtons(screen).length === 2)
            press(actionButtons(screen)[1])
            compare(PdfViewerScreenTestDriver.shared(), [PdfTestDriver.twoPagePdfPath() + "|application/pdf"])
        }

        function test_a_failed_share_is_told_in_the_documents_language() {
            PdfViewerScreenTestDriver.reset(false, "no portal")
            const screen = makeScreen({})
            tryVerify(() => actionButtons(screen).length === 2)
            press(actionButtons(screen)[1])
            tryVerify(() => snackShown("Fehler beim Teilen: no portal"))
        }
    }
}
