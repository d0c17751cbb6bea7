import QtQuick
import Quorvalin

// The PDF tile of the order's document screens: a spinner in place of its icon and no taps
// while the PDF is being produced.
MosaroPdfViewTile {
    property var openAction: null

    objectName: "orderDetailViewPdfShortcut"
    tapAction: busy ? null : openAction
}
