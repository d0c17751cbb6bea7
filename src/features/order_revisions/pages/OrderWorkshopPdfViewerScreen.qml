import QtQuick
import Quorvalin

// An order PDF (work order or accounting) in the viewer: its title, no subtitle, and the open on
// computer and share actions. Failures are snack bars; the viewer stays open.
AppPdfViewerScaffold {
    id: screen

    property string path: ""
    property string fileName: ""
    property string title: ""
    property string subtitle: ""
    // The interface language: the share action's tooltip and failure speak it.
    readonly property string interfaceLanguage: AppSettings.locale.name.substring(0, 2)

    objectName: "orderWorkshopPdfViewerScreen"
    isDark: AppSettings.isDark
    pdfPath: path

    AppPdfViewerHeaderAction {
        id: openOnComputerAction
        objectName: "orderPdfOpenOnComputer"
        icon: AppIcons.pdfDocument
        tooltip: LabelTranslation.translate("pdf_open_on_computer_tooltip")
        tapAction: (button) => PdfViewerScreenActions.openOnComputer(screen, screen.fileName, screen.path)
    }

    AppPdfViewerHeaderAction {
        id: shareAction
        objectName: "orderPdfShare"
        icon: AppIcons.share
        tooltip: LabelTranslation.translate("pdf_share_tooltip")
        tapAction: (button) => PdfViewerScreenActions.share(button, screen, screen.path, screen.interfaceLanguage)
    }

    header: AppPdfViewerHeader {
        objectName: "orderPdfViewerHeader"
        isDark: screen.isDark
        title: screen.title
        subtitle: screen.subtitle
        actions: [openOnComputerAction, shareAction]
    }
}
