import QtQuick
import Quorvalin

// The page of every generated PDF: the viewer fills the page and the caller's header lies over
// it in a glass bar at the top.
//   AppPdfViewerScaffold {
//       isDark: ...
//       pdfPath: generatedPath
//       header: AppPdfViewerHeader { title: ...; isDark: ...; actions: [ ... ] }
//   }
AppPageScaffold {
    id: scaffold

    property string pdfPath: ""
    property Item header: null
    // The title bar's room at the top (the top view padding, or 12 where the shell layout fixes
    // the title inset, plus the bar), at most half the page.
    readonly property real chromeTopInset: AppPdfViewerSizeRules.chromeTopInsetFor(titleTopPadding, height)
    readonly property alias viewer: viewer

    objectName: "appPdfViewerScaffold"
    insetMode: AppGlassInsetMode.MediaQuery

    // The header lies in the bar below the top safe area, across the bar's width.
    function placeHeader() {
        if (!header)
            return
        header.parent = bar
        header.x = 0
        header.y = Qt.binding(() => scaffold.titleTopPadding)
        header.width = Qt.binding(() => bar.width)
    }
    onHeaderChanged: placeHeader()
    Component.onCompleted: placeHeader()

    Item {
        anchors.fill: parent

        AppDeferredPdfViewer {
            id: viewer
            anchors.fill: parent
            isDark: scaffold.isDark
            pdfPath: scaffold.pdfPath
            chromeTopInset: scaffold.chromeTopInset
        }

        AppGlassChrome {
            objectName: "pdfViewerGlassBar"
            x: scaffold.leftPadding
            y: 0
            width: parent.width - scaffold.leftPadding - scaffold.rightPadding
            height: bar.implicitHeight
            edge: AppGlassEdge.Top
            isDark: scaffold.isDark
            backdrop: viewer
            backdropRect: Qt.rect(x, y, width, height)
            content: Item {
                id: bar
                implicitHeight: scaffold.titleTopPadding + (scaffold.header ? scaffold.header.implicitHeight
                                                                            : AppPdfViewerSizeRules.headerHeight)
            }
        }
    }
}
