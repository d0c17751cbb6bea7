import QtQuick
import QtQuick.Controls
import Quorvalin

// One order revision: its status, the order as sold beside the order as requested, links to both
// offers, the operational cost, and what the signed-in user may do with it. Closes with the
// updated order after an approval or a revert, with the cancelled revision after a cancellation
// that restored no order (finished(result)), and with nothing on close or back. While a step runs
// the page takes no input.
MosaroNestedPageHost {
    id: page

    // QVariant<Order>, QVariant<OrderRevision>, QVariant<OrderRevisionDetailPageCallbacks>.
    property var order
    property var revision
    property var callbacks
    readonly property alias pageState: detailState
    readonly property alias scrollArea: flick
    property bool _finished: false

    signal finished(var result)

    function close(result) {
        if (_finished)
            return
        _finished = true
        detailState.markGone()
        finished(result)
        if (page.StackView.view && page.StackView.status !== StackView.Inactive)
            page.StackView.view.pop()
    }

    objectName: "orderRevisionDetailPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("order_revision_detail_title").replace("{revision}", String(detailState.revisionNumber))
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 16, right: 16 })
    scrollView: flick
    backAction: () => page.close(null)

    StackView.onRemoved: page.close(null)
    Component.onDestruction: detailState.markGone()

    OrderRevisionDetailPageState {
        id: detailState
        view: page
        order: page.order
        revision: page.revision
        callbacks: page.callbacks
        onFinished: result => page.close(result)
    }

    OrderRevisionDetailPageSkeleton {
        anchors.fill: parent
        // The placeholder column keeps 16 of its own each side; the body is inset already.
        anchors.leftMargin: -16
        anchors.rightMargin: -16
        visible: detailState.loading
        isDark: page.isDark
        topInset: page.contentTopInset
    }

    Flickable {
        id: flick

        objectName: "orderRevisionDetailScroll"
        visible: !detailState.loading
        anchors.fill: parent
        topMargin: page.contentTopInset + 8
        bottomMargin: 24
        contentWidth: width
        contentHeight: limiter.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        enabled: !detailState.busy

        FormCardWidthLimiter {
            id: limiter
            width: flick.width

            Column {
                id: column
                spacing: 16

                readonly property var cardTitlePadding: ({ left: 8, top: 0, right: 8, bottom: 8 })

                OfferDetailSectionCard {
                    objectName: "orderRevisionStatusCard"
                    width: column.width
                    isDark: page.isDark
                    titleKey: "order_revision_section_status"
                    titlePadding: column.cardTitlePadding
                    rows: detailState.statusRows
                }
                OfferDetailSectionCard {
                    objectName: "orderRevisionOriginalOrderCard"
                    width: column.width
                    isDark: page.isDark
                    titleKey: "order_revision_section_original_order"
                    titlePadding: column.cardTitlePadding
                    rows: detailState.originalOrderRows
                }
                OfferDetailSectionCard {
                    objectName: "orderRevisionRevisedOrderCard"
                    width: column.width
                    isDark: page.isDark
                    titleKey: "order_revision_section_revised_order"
                    titlePadding: column.cardTitlePadding
                    rows: detailState.revisedOrderRows
                }
                OrderRevisionDetailOfferLinksSection {
                    width: column.width
                    isDark: page.isDark
                    links: detailState.offerLinks
                    openAction: kind => detailState.openOffer(kind)
                }
                OfferDetailSectionCard {
                    objectName: "orderRevisionOperationalCostCard"
                    width: column.width
                    isDark: page.isDark
                    titleKey: "order_revision_section_operational_cost"
                    titlePadding: column.cardTitlePadding
                    rows: detailState.operationalCostRows
                }
                OrderRevisionDetailActionButtons {
                    width: column.width
                    isDark: page.isDark
                    primaryActions: detailState.primaryActions
                    hasSheet: detailState.sheetActions.length > 0
                    busy: detailState.busy
                    pricing: detailState.pricing
                    runAction: action => detailState.runAction(action)
                    moreAction: () => detailState.showMoreActions()
                }
            }
        }
    }
}
