import QtQuick
import Quorvalin

// An offer's generated PDF: the title names the offer, open on computer is always offered and
// share only for a stored offer. The share tooltip speaks the document's language, the rest the
// interface's.
AppPdfViewerScaffold {
    id: screen

    property string filePath: ""
    property string offerId: ""
    property string fileName: ""
    property bool showShare: true
    property string documentLanguage: "en"

    objectName: "pdfViewerScreen"
    isDark: AppSettings.isDark
    pdfPath: filePath

    AppPdfViewerHeaderAction {
        id: openOnComputerAction
        icon: AppIcons.pdfDocument
        tooltip: LabelTranslation.translate("pdf_open_on_computer_tooltip")
        tapAction: (button) => PdfViewerScreenActions.openOnComputer(screen, screen.fileName, screen.filePath)
    }

    AppPdfViewerHeaderAction {
        id: shareAction
        icon: AppIcons.share
        tooltip: PdfViewerScreenActions.shareTooltip(screen.documentLanguage)
        tapAction: (button) => PdfViewerScreenActions.share(button, screen, screen.filePath, screen.documentLanguage)
    }

    header: AppPdfViewerHeader {
        objectName: "pdfViewerScreenHeader"
        isDark: screen.isDark
        title: LabelTranslation.translate("offer_detail_title").replace("{number}", screen.offerId)
        actions: screen.showShare ? [openOnComputerAction, shareAction] : [openOnComputerAction]
    }
}
