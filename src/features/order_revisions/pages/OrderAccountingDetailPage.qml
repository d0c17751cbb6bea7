import QtQuick
import QtQuick.Controls
import Quorvalin

// The financial view of one approved order: summary, the currency choice, tank and costs,
// pricing and terms in the chosen currency, and the accounting PDF for a member who may produce
// it. A member who may not see the order's financial record is told so and nothing is read.
// While the PDF is being made and its viewer is open the page cannot be left.
MosaroNestedPageHost {
    id: page

    // A QVariant holding the Order.
    property var order
    // A QVariant holding the order's FinancialRecord, or nothing.
    property var financialRecord
    readonly property alias controller: state_
    readonly property alias scrollArea: flick

    function requestBack() {
        if (state_.isExportingPdf)
            return
        MosaroCompositionBack.popEmbeddedPaneOrRoute(page.StackView.view, { width: page.Window.width, height: page.Window.height })
    }

    objectName: "orderAccountingDetailPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("order_accounting_detail_title").replace("{number}", state_.workOrderText)
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 12, right: 12 })
    scrollView: flick
    backAction: () => page.requestBack()

    Keys.onBackPressed: event => { event.accepted = state_.isExportingPdf }
    StackView.onRemoved: state_.markGone()
    Component.onDestruction: state_.markGone()
    Component.onCompleted: state_.start(page.order, page.financialRecord)

    OrderAccountingDetailController {
        id: state_
        view: page
    }

    DashboardEmptyState {
        objectName: "orderAccountingAccessDenied"
        visible: state_.isAccessDenied
        y: page.contentTopInset
        width: parent.width
        isDark: page.isDark
        icon: AppIcons.lock
        titleKey: "bom_access_denied_title"
        messageKey: "bom_access_denied_message"
    }

    OrderAccountingDetailPageSkeleton {
        anchors.fill: parent
        // The placeholder column keeps 16 of its own each side; the body is inset already.
        anchors.leftMargin: -16
        anchors.rightMargin: -16
        visible: !state_.isAccessDenied && (state_.isLoading || !state_.hasRecord)
        isDark: page.isDark
        topInset: page.contentTopInset
    }

    Flickable {
        id: flick

        objectName: "orderAccountingDetailScroll"
        visible: !state_.isAccessDenied && !state_.isLoading && state_.hasRecord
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
                    objectName: "orderAccountingSummaryCard"
                    width: column.width
                    isDark: page.isDark
                    titleKey: "order_accounting_pdf_section_summary"
                    useTitleCase: true
                    useSectionLabelStyle: true
                    rows: state_.summaryRows
                }
                OrderAccountingCurrencyToolbar {
                    width: column.width
                    isDark: page.isDark
                    numberLanguage: AppSettings.numberLangCode
                    selectedCode: state_.displayCurrency
                    usdRate: state_.usdRate
                    eurRate: state_.eurRate
                    changeAction: code => { state_.displayCurrency = code }
                }
                OfferDetailSectionCard {
                    objectName: "orderAccountingTankCard"
                    width: column.width
                    isDark: page.isDark
                    titleKey: "order_accounting_section_tank_cost"
                    useTitleCase: true
                    useSectionLabelStyle: true
                    rows: state_.tankAndCostRows
                }
                OfferDetailSectionCard {
                    objectName: "orderAccountingPricingCard"
                    width: column.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_pricing"
                    useTitleCase: true
                    useSectionLabelStyle: true
                    rows: state_.pricingRows
                }
                OfferDetailSectionCard {
                    objectName: "orderAccountingTermsCard"
                    width: column.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_terms"
                    useTitleCase: true
                    useSectionLabelStyle: true
                    rows: state_.termsRows
                }
                Item {
                    visible: state_.canGeneratePdf
                    width: column.width
                    height: visible ? 16 : 0
                }
                OrderDetailViewPdfShortcut {
                    objectName: "orderAccountingViewPdf"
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
