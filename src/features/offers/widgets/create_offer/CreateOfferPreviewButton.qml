import QtQuick
import Quorvalin

// Preview of the offer's PDF: a shortcut tile that shows a spinner while the preview is made
// and has no action while any action of the page runs.
MosaroShortcutTile {
    id: tile

    property bool previewing: false
    property bool pageBusy: false
    // function()
    property var previewAction: null

    icon: AppIcons.pdfDocument
    title: LabelTranslation.translate("create_offer_preview_pdf")
    busy: previewing
    tapAction: tile.pageBusy || typeof tile.previewAction !== "function" ? null : () => tile.previewAction()
}
