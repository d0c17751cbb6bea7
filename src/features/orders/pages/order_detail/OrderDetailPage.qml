import QtQuick
import QtQuick.Controls
import QtQml.Models
import Quorvalin

// One production order: the summary card, the record's sections, the assembly block, the
// production stages, the revisions and the actions the signed-in user may take. While any flow
// runs the body takes no input and the page cannot be left. In a composition pane it has no
// back button of its own.
MosaroNestedPageHost {
    id: page

    // A QVariant holding the Order to show.
    property var order
    property bool allowLinkedOfferShortcut: true
    property bool inComposition: false
    readonly property alias detailState: pageState
    readonly property alias listView: list
    readonly property var caps: pageState.capabilities

    signal orderUpdated(var order)

    objectName: "orderDetailPage"
    isDark: AppSettings.isDark
    title: pageState.title
    showBack: !inComposition
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 12, right: 12 })
    scrollView: list
    backAction: () => {
        if (pageState.isBusy)
            return
        MosaroCompositionBack.popEmbeddedPaneOrRoute(page.StackView.view, { width: page.Window.width, height: page.Window.height })
    }

    // The system back stays on the page while a flow runs; otherwise it goes on to the shell.
    Keys.onBackPressed: event => { event.accepted = pageState.isBusy }
    StackView.onRemoved: pageState.markGone()
    Component.onDestruction: pageState.markGone()
    Component.onCompleted: pageState.start()

    OrderDetailPageState {
        id: pageState
        order: page.order
        allowLinkedOfferShortcut: page.allowLinkedOfferShortcut
        view: page
        onOrderUpdated: saved => page.orderUpdated(saved)
        onCloseRequested: {
            pageState.markGone()
            MosaroCompositionBack.popEmbeddedPaneOrRoute(page.StackView.view, { width: page.Window.width, height: page.Window.height })
        }
    }

    component Section: MosaroDetailDataSection {
        property bool shown: rows.length > 0
        visible: shown
        height: shown ? implicitHeight : 0
    }

    ListView {
        id: list

        objectName: "orderDetailList"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 520)
        height: parent.height
        topMargin: page.contentTopInset + (MosaroPhoneLayout.usesMosaroPhoneChrome(page.metrics) ? 0 : 16)
        bottomMargin: 24
        cacheBuffer: 2400
        boundsBehavior: Flickable.DragOverBounds
        interactive: !pageState.isBusy
        enabled: !pageState.isBusy
        model: ObjectModel {
            MosaroSectionLabel {
                width: list.width
                isDark: page.isDark
                text: LabelTranslation.translate("order_detail_section_summary")
                topPadding: 0
            }
            OrderDetailMosaroSummaryCard {
                width: list.width
                isDark: page.isDark
                summary: pageState.summary
                canProducePdf: page.caps.canOpenWorkOrderPdf === true
                isProducingPdf: pageState.isProducingPdf
                openPdf: () => pageState.openWorkOrderPdf()
            }
            Column {
                objectName: "orderDetailSections"
                width: list.width
                Section {
                    objectName: "orderDetailRecordSection"
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_meta"
                    rows: pageState.recordRows
                }
                Section {
                    objectName: "orderDetailCancellationSection"
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "order_detail_section_cancellation"
                    rows: pageState.cancellationRows
                }
                Section {
                    objectName: "orderDetailCustomerSection"
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_customer"
                    rows: pageState.customerRows
                    shown: true
                }
                Section {
                    objectName: "orderDetailTankSection"
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "offer_detail_section_tank"
                    rows: pageState.tankRows
                    shown: true
                }
                Section {
                    objectName: "orderDetailApprovalSection"
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "order_detail_section_approval"
                    rows: pageState.approvalRows
                }
                Section {
                    objectName: "orderDetailHoldSection"
                    width: parent.width
                    isDark: page.isDark
                    titleKey: "order_detail_section_hold"
                    rows: pageState.holdRows
                }
                OrderDetailMosaroLogisticsSection {
                    visible: page.caps.showAssemblySection === true
                    height: visible ? implicitHeight : 0
                    width: parent.width
                    isDark: page.isDark
                    dateText: pageState.assemblyDateText
                    hasDate: pageState.hasPlannedAssemblyDate
                    canSet: page.caps.canSetAssemblyDate === true
                    canClear: page.caps.canClearAssemblyDate === true
                    pickerStartDate: pageState.pickerStartDate
                    assemblyRows: pageState.assemblyRows
                    controller: pageState.controller
                }
                Column {
                    objectName: "orderDetailProductionSection"
                    visible: pageState.timeline.length > 0
                    width: parent.width
                    MosaroSectionLabel {
                        width: parent.width
                        isDark: page.isDark
                        text: LabelTranslation.translate("order_detail_section_production_stages")
                    }
                    OrderDetailMosaroProductionTimeline {
                        width: parent.width
                        isDark: page.isDark
                        steps: pageState.timeline
                        showsResetHint: pageState.showsResetHint
                        nextStageLabel: page.caps.nextStageLabel || ""
                        busy: pageState.isUpdatingStages
                        completeAction: () => pageState.completeNextStage()
                        undoAction: () => pageState.undoLastStage()
                    }
                }
            }
            OrderDetailRevisionHistorySection {
                width: list.width
                isDark: page.isDark
                revisions: pageState.revisions.map(row => ({
                    title: OrderRevisionHistoryDisplay.titleOf(row),
                    subtitle: OrderRevisionHistoryDisplay.subtitleOf(row)
                }))
                openAction: pageState.canOpenRevisionHistory ? index => pageState.openRevisionAt(index) : null
            }
            OrderDetailActionButtons {
                width: list.width
                isDark: page.isDark
                detailState: pageState
                onMoreActionsRequested: pageState.openMoreActions()
            }
        }
    }
}
