import QtQuick
import Quorvalin
import QuorvalinPreview

// The PDF page on a generated two-page document (header with two actions), and the banner of a
// file that cannot be shown.
Item {
    id: gallery

    property bool dark: false

    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: gallery.width - 32
        spacing: 16

        Text {
            text: "PDF viewer"
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: AppUiColorConstants.textPrimary(gallery.dark)
        }

        Repeater {
            model: [
                { caption: "Generated offer, fitted below the title bar", path: PreviewFixtures.twoPagePdfPath(), height: 620, zoom: 1 },
                { caption: "Zoomed in six times: past 200 dpi only the part on screen is rendered", path: PreviewFixtures.twoPagePdfPath(), height: 420, zoom: 6 },
                { caption: "File that cannot be shown", path: PreviewFixtures.missingPdfPath(), height: 200, zoom: 1 }
            ]
            delegate: Column {
                required property var modelData
                width: column.width
                spacing: 8

                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: modelData.caption
                    font.pixelSize: 13
                    color: AppUiColorConstants.textMuted(gallery.dark)
                }
                Rectangle {
                    width: parent.width
                    height: modelData.height
                    clip: true
                    color: "transparent"

                    AppPdfViewerScaffold {
                        id: scaffold
                        anchors.fill: parent
                        anchors.margins: 1
                        isDark: gallery.dark
                        pdfPath: modelData.path
                        header: AppPdfViewerHeader {
                            isDark: gallery.dark
                            title: "Offer 2026-0142"
                            subtitle: "Modular tank · 24 m³"
                            actions: [
                                AppPdfViewerHeaderAction { icon: AppIcons.copy; tooltip: "Copy"; tapAction: (button) => {} },
                                AppPdfViewerHeaderAction { icon: AppIcons.pdfDocument; tooltip: "Open on computer"; tapAction: (button) => {} }
                            ]
                        }
                    }
                    // Zooms once the initial fit has settled.
                    Timer {
                        property bool done: false
                        running: !done && modelData.zoom !== 1 && scaffold.viewer.controller.pageFitBaseline > 0
                        interval: 300
                        onTriggered: {
                            done = true
                            const controller = scaffold.viewer.controller
                            const page = controller.pageRect(0)
                            // About the top left of the band on the first page.
                            const x = (page.x + 60 - controller.centre.x) * controller.zoom + scaffold.width / 2
                            const y = (page.y + 60 - controller.centre.y) * controller.zoom + scaffold.height / 2
                            controller.zoomBy(modelData.zoom, Qt.point(x, y))
                            controller.interactionEnded()
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        border.width: 1
                        border.color: AppUiColorConstants.textMuted(gallery.dark)
                    }
                }
            }
        }
    }
}
