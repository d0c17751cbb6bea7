import QtQuick
import QtQuick.Controls
import QtQml.Models
import Quorvalin

// One offer: the summary with the tank's isometric view, a pending discount request, the offer's
// data in sections, the resolved requests, and the actions the signed-in user may take. While a
// flow runs the body takes no input and the page cannot be left.
MosaroNestedPageHost {
    id: page

    // A QVariant holding the Offer to show.
    property var offer
    property bool showLinkedOrdersAction: false
    readonly property alias detailState: pageState
    readonly property alias listView: list

    objectName: "offerDetailPage"
    isDark: AppSettings.isDark
    title: pageState.title
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 12, right: 12 })
    scrollView: list
    backAction: () => {
        if (pageState.isBusy)
            return
        MosaroCompositionBack.popEmbeddedPaneOrRoute(page.StackView.view, { width: page.Window.width, height: page.Window.height })
    }

    StackView.onRemoved: pageState.markGone()
    Component.onDestruction: pageState.markGone()
    Component.onCompleted: pageState.start()

    OfferDetailPageState {
        id: pageState
        offer: page.offer
        showLinkedOrdersAction: page.showLinkedOrdersAction
        view: page
        onCloseRequested: {
            pageState.markGone()
            MosaroCompositionBack.popEmbeddedPaneOrRoute(page.StackView.view, { width: page.Window.width, height: page.Window.height })
        }
    }

    ListView {
        id: list

        objectName: "offerDetailList"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 520)
        height: parent.height
        topMargin: page.contentTopInset + (MosaroPhoneLayout.usesMosaroPhoneChrome(page.metrics) ? 0 : 16)
        bottomMargin: 24
        cacheBuffer: 1600
        boundsBehavior: Flickable.DragOverBounds
        interactive: !pageState.isBusy
        enabled: !pageState.isBusy
        model: ObjectModel {
            MosaroSectionLabel {
                width: list.width
                isDark: page.isDark
                text: LabelTranslation.translate("offer_detail_section_summary")
                topPadding: 0
            }
            OfferDetailSummaryCard {
                width: list.width
                isDark: page.isDark
                summary: pageState.summary
                hasActiveLinkedOrder: pageState.hasActiveLinkedOrder
                discountBadge: pageState.discountBadge
            }
            Item {
                objectName: "offerDetailPendingSlot"
                width: list.width
                height: pageState.hasPendingRequest ? 16 + banner.implicitHeight : 0
                visible: pageState.hasPendingRequest
                DiscountRequestPendingBanner {
                    id: banner
                    y: 16
                    width: parent.width
                    isDark: page.isDark
                    request: pageState.pendingRequest.request
                    requesterName: pageState.pendingRequest.requesterName || ""
                    managerName: pageState.pendingRequest.managerName || ""
                    canFulfill: pageState.pendingRequest.canFulfill === true
                    canReject: pageState.pendingRequest.canReject === true
                    canCancel: pageState.pendingRequest.canCancel === true
                    isBusy: pageState.isEditingPricing || pageState.isUpdatingDiscountRequest
                    fulfillAction: () => pageState.completeDiscountRequest()
                    rejectAction: () => pageState.rejectDiscountRequest()
                    cancelAction: () => pageState.cancelDiscountRequest()
                    layer.enabled: true
                }
            }
            Column {
                objectName: "offerDetailSections"
                width: list.width
                MosaroDetailDataSection {
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_customer"
                    rows: pageState.customerRows
                }
                MosaroDetailDataSection {
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_tank"
                    rows: pageState.tankRows
                }
                MosaroDetailDataSection {
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_pricing"
                    rows: pageState.pricingRows
                }
                MosaroDetailDataSection {
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_terms"
                    rows: pageState.termsRows
                }
                MosaroDetailDataSection {
                    objectName: "offerDetailMetaSection"
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_meta"
                    rows: pageState.metaRows
                }
            }
            Item {
                objectName: "offerDetailHistorySlot"
                width: list.width
                height: pageState.historyRequests.length > 0 ? 16 + history.implicitHeight : 0
                visible: pageState.historyRequests.length > 0
                DiscountRequestHistorySection {
                    id: history
                    y: 16
                    width: parent.width
                    isDark: page.isDark
                    requests: pageState.historyRequests
                    nameResolver: userId => pageState.userName(userId)
                    layer.enabled: pageState.historyRequests.length > 0
                }
            }
            OfferDetailActionButtons {
                width: list.width
                isDark: page.isDark
                detailState: pageState
                onMoreActionsRequested: pageState.openMoreActions()
            }
        }
    }
}
