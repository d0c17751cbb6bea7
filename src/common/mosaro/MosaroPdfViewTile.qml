import QtQuick
import Quorvalin

// The shortcut tile that opens a record's PDF: the document glyph, the given label or
// "offer_detail_view_pdf".
MosaroShortcutTile {
    property string label: ""

    icon: AppIcons.pdfDocument
    title: label.length > 0 ? label : LabelTranslation.translate("offer_detail_view_pdf")
    destructive: false
}
