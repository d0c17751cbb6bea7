import QtQuick
import Quorvalin

// The action area at the foot of the offer detail: the PDF shortcut, the linked orders, at most
// one primary action and the More Actions button, from the page state's layout. Draws nothing
// when no action applies.
Column {
    id: area

    property bool isDark: false
    property OfferDetailPageState detailState: null
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property var caps: detailState ? detailState.capabilities : ({})
    readonly property var topNames: detailState ? detailState.topActions : []
    readonly property string primary: detailState ? detailState.primaryAction : ""
    readonly property var sheet: detailState ? detailState.sheetActions : []
    readonly property bool isEmpty: topNames.length === 0 && primary.length === 0 && sheet.length === 0
    readonly property color hintColor: isDark ? Qt.rgba(1, 1, 1, 0.6) : Qt.rgba(0, 0, 0, 0.54)

    signal moreActionsRequested()

    objectName: "offerDetailActionButtons"
    visible: !isEmpty
    height: isEmpty ? 0 : implicitHeight
    topPadding: 12
    spacing: 12

    component Hint: Text {
        property color hintColor
        width: parent ? parent.width : 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: hintColor
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.capitalization: Font.MixedCase
    }

    Column {
        objectName: "offerDetailPdfShortcut"
        visible: area.topNames.indexOf("viewPdf") >= 0
        width: area.width
        spacing: 8
        MosaroPdfViewTile {
            objectName: "offerDetailViewPdf"
            width: parent.width
            isDark: area.isDark
            label: LabelTranslation.translate("offer_detail_view_pdf")
            busy: area.detailState ? area.detailState.isOpeningPdf : false
            tapAction: area.caps.canViewPdf ? () => area.detailState.openPdf() : null
        }
        Hint {
            objectName: "offerDetailPdfPendingHint"
            visible: area.detailState ? area.detailState.hasPendingRequest : false
            hintColor: area.hintColor
            text: LabelTranslation.translate("offer_detail_pdf_pending_discount_request")
        }
    }

    AppSecondaryButton {
        objectName: "offerDetailViewOrders"
        visible: area.topNames.indexOf("viewLinkedOrders") >= 0
        width: area.width
        expand: true
        isDark: area.isDark
        text: {
            const count = area.detailState ? area.detailState.activeLinkedOrderCount : 0
            return count <= 1 ? LabelTranslation.translate("order_view_existing")
                              : LabelTranslation.translate("order_view_existing_count").replace("{count}", count)
        }
        pressAction: () => area.detailState.openLinkedOrders()
    }

    Column {
        objectName: "offerDetailCreateOrderBlock"
        visible: area.primary === "createOrder"
        width: area.width
        spacing: 12
        AppPrimaryButton {
            objectName: "offerDetailCreateOrder"
            width: parent.width
            isDark: area.isDark
            text: LabelTranslation.translate("offer_order_title")
            pressAction: area.caps.isCreateOrderEnabled ? () => area.detailState.openCreateOrder() : null
        }
        Hint {
            objectName: "offerDetailOrderPendingHint"
            visible: area.caps.isCreateOrderDeferred === true
            hintColor: area.hintColor
            text: LabelTranslation.translate("offer_detail_order_pending_discount_request")
        }
    }

    AppLoadingSecondaryButton {
        objectName: "offerDetailEditPricing"
        visible: area.primary === "editPricing"
        width: area.width
        isDark: area.isDark
        text: LabelTranslation.translate("offer_edit_pricing_action")
        loading: area.detailState ? area.detailState.isEditingPricing : false
        pressAction: area.detailState && !area.detailState.isEditingPricing ? () => area.detailState.openEditPricing() : null
    }

    AppSecondaryButton {
        objectName: "offerDetailRequestDiscount"
        visible: area.primary === "requestDiscount"
        width: area.width
        expand: true
        isDark: area.isDark
        text: LabelTranslation.translate("discount_request_create_action")
        pressAction: () => area.detailState.requestDiscount()
    }

    AppSecondaryButton {
        objectName: "offerDetailMoreActions"
        visible: area.sheet.length > 0
        width: area.width
        expand: true
        isDark: area.isDark
        text: LabelTranslation.translate("more_actions_action")
        pressAction: area.detailState && area.detailState.moreActionsEnabled ? () => area.moreActionsRequested() : null
    }
}
