import QtQuick
import Quorvalin

// The order at a glance: the header, the tank drawn in modules (176 high), the metrics and,
// when the work order may be produced, its PDF tile.
MosaroListTile {
    id: card

    property var summary: ({})
    property bool canProducePdf: false
    property bool isProducingPdf: false
    property var openPdf: null
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "orderDetailSummaryCard"
    leftPadding: 14
    topPadding: 14
    rightPadding: 14
    bottomPadding: 16

    Column {
        width: parent.width
        spacing: 14

        OrderDetailMosaroSummaryHeader {
            width: parent.width
            isDark: card.isDark
            summary: card.summary
        }
        Rectangle {
            width: parent.width
            height: 176
            radius: 18
            color: card.colors.surfaceMuted
            Tank3DVisualizer {
                objectName: "orderDetailIsometricView"
                anchors.fill: parent
                anchors.margins: 4
                widthModules: card.summary.widthModules || 0
                lengthModules: card.summary.lengthModules || 0
                heightModules: card.summary.heightModules || 0
                marginPercent: 0.05
            }
        }
        OrderDetailMosaroSummaryMetrics {
            width: parent.width
            isDark: card.isDark
            summary: card.summary
        }
        MosaroPdfViewTile {
            objectName: "orderDetailWorkOrderPdf"
            visible: card.canProducePdf
            width: parent.width
            isDark: card.isDark
            label: LabelTranslation.translate("order_detail_view_work_order_pdf")
            busy: card.isProducingPdf
            tapAction: card.openPdf
        }
    }
}
