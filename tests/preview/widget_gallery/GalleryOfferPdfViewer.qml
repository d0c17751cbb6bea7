import QtQuick
import Quorvalin
import QuorvalinPreview

// The offer PDF viewer of a stored offer (open on computer and share) and of a preview (open on
// computer only).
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
            text: "Offer PDF viewer"
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: AppUiColorConstants.textPrimary(gallery.dark)
        }

        Repeater {
            model: [
                { caption: "Stored offer: open on computer and share (tooltip in the document's language)", showShare: true, height: 560 },
                { caption: "Preview of an unsaved offer: no share", showShare: false, height: 300 }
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
                    border.width: 1
                    border.color: AppUiColorConstants.textMuted(gallery.dark)

                    PdfViewerScreen {
                        anchors.fill: parent
                        anchors.margins: 1
                        isDark: gallery.dark
                        filePath: PreviewFixtures.twoPagePdfPath()
                        offerId: "18F2A3C4B10"
                        fileName: "Acme 12,5 K R 18F2A3C4B10.pdf"
                        showShare: modelData.showShare
                        documentLanguage: "tr"
                    }
                }
            }
        }
    }
}
