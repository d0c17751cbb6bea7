import QtQuick
import QtQuick.Controls
import Quorvalin

// One approved order as the workshop sees it: the order information, the material list, the
// tank's isometric view and, for a member who may produce it, the workshop PDF. While the PDF is
// being made and its viewer is open the page cannot be left and takes no input.
MosaroNestedPageHost {
    id: page

    // A QVariant holding the Order.
    property var order
    // A QVariant holding the OrderWorkshopSheetData the caller loaded, or nothing.
    property var sheetData
    readonly property alias controller: state_
    readonly property alias scrollArea: flick

    // The shell's back and the bar's back end here.
    function requestBack() {
        if (state_.isExportingPdf)
            return
        MosaroCompositionBack.popEmbeddedPaneOrRoute(page.StackView.view, { width: page.Window.width, height: page.Window.height })
    }

    objectName: "orderWorkOrderDetailPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("order_work_order_detail_title").replace("{number}", state_.workOrderLabel)
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 12, right: 12 })
    scrollView: flick
    backAction: () => page.requestBack()

    Keys.onBackPressed: event => { event.accepted = state_.isExportingPdf }
    StackView.onRemoved: state_.markGone()
    Component.onDestruction: state_.markGone()
    Component.onCompleted: state_.start(page.order, page.sheetData)

    OrderWorkOrderDetailController {
        id: state_
        view: page
    }

    OrderWorkOrderDetailPageSkeleton {
        anchors.fill: parent
        // The placeholder column keeps 16 of its own each side; the body is inset already.
        anchors.leftMargin: -16
        anchors.rightMargin: -16
        visible: !state_.hasContent
        isDark: page.isDark
        topInset: page.contentTopInset
    }

    Flickable {
        id: flick

        objectName: "orderWorkOrderDetailScroll"
        visible: state_.hasContent
        anchors.fill: parent
        topMargin: page.contentTopInset + (MosaroPhoneLayout.usesMosaroPhoneChrome(page.metrics) ? 0 : 16)
        bottomMargin: 24
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.DragOverBounds
        interactive: !state_.isExportingPdf
        enabled: !state_.isExportingPdf

        FormCardWidthLimiter {
            width: flick.width

            Column {
                id: column

                OfferDetailSectionCard {
                    objectName: "orderWorkOrderSummaryCard"
                    width: column.width
                    isDark: page.isDark
                    titleKey: "order_workshop_pdf_section_order"
                    useTitleCase: true
                    useSectionLabelStyle: true
                    rows: state_.summaryRows
                }
                OrderWorkOrderMaterialList {
                    width: column.width
                    isDark: page.isDark
                    rows: state_.materialRows
                    totalLabel: state_.totalSteelWeightLabel
                    totalText: state_.totalSteelWeightText
                }
                OrderWorkOrderIsometricPanel {
                    width: column.width
                    isDark: page.isDark
                    widthModules: state_.widthModules
                    lengthModules: state_.lengthModules
                    heightModules: state_.heightModules
                }
                Item {
                    visible: state_.canGeneratePdf
                    width: column.width
                    height: visible ? 16 : 0
                }
                OrderDetailViewPdfShortcut {
                    objectName: "orderWorkOrderViewPdf"
                    visible: state_.canGeneratePdf
                    height: visible ? implicitHeight : 0
                    width: column.width
                    isDark: page.isDark
                    busy: state_.isExportingPdf
                    openAction: () => state_.generatePdf()
                }
            }
        }
    }
}
