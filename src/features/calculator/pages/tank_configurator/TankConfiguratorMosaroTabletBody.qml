import QtQuick
import Quorvalin

// Two columns: with shared scrolling one scroll area on the page's scroll holds both, equal and
// 16 apart; otherwise the column row splits the width and each column scrolls by itself.
Item {
    id: body

    property bool isDark: false
    property bool showTemplates: true
    property bool canViewPricing: true
    property bool sharedScroll: false
    property real previewHeight: 248
    property RevisionRequestContext revisionRequestContext: null
    property real topInset: 0
    property real bottomInset: 0
    property var metrics: ({})
    property var templateTapAction: null
    property var navigateToBomAndCostAction: null
    property var submitRevisionRequestAction: null
    property var navigateToPriceAdjustmentAction: null
    // The shared scroll area, or null when each column scrolls by itself.
    readonly property Flickable scrollView: sharedScroll ? sharedLoader.item : null

    objectName: "tankConfiguratorTabletBody"

    Loader {
        id: sharedLoader
        anchors.fill: parent
        active: body.sharedScroll
        sourceComponent: Flickable {
            objectName: "tankConfiguratorSharedScroll"
            contentWidth: width
            contentHeight: body.topInset + Math.max(sharedControls.implicitHeight, sharedPreview.implicitHeight)
                           + body.bottomInset + 88
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragAndOvershootBounds

            TankConfiguratorTabletControlsColumn {
                id: sharedControls
                y: body.topInset
                width: (parent.width - 16) / 2
                height: implicitHeight
                isDark: body.isDark
                showTemplates: body.showTemplates
                sharedScroll: true
                templateTapAction: body.templateTapAction
            }
            TankConfiguratorTabletPreviewColumn {
                id: sharedPreview
                x: sharedControls.width + 16
                y: body.topInset
                width: (parent.width - 16) / 2
                height: implicitHeight
                isDark: body.isDark
                canViewPricing: body.canViewPricing
                previewHeight: body.previewHeight
                sharedScroll: true
                revisionRequestContext: body.revisionRequestContext
                navigateToBomAndCostAction: body.navigateToBomAndCostAction
                submitRevisionRequestAction: body.submitRevisionRequestAction
                navigateToPriceAdjustmentAction: body.navigateToPriceAdjustmentAction
            }
        }
    }

    Loader {
        anchors.fill: parent
        anchors.topMargin: body.topInset
        anchors.bottomMargin: body.bottomInset
        active: !body.sharedScroll
        sourceComponent: TankConfiguratorMosaroColumnRow {
            metrics: body.metrics
            controls: TankConfiguratorTabletControlsColumn {
                isDark: body.isDark
                showTemplates: body.showTemplates
                sharedScroll: false
                templateTapAction: body.templateTapAction
            }
            preview: TankConfiguratorTabletPreviewColumn {
                isDark: body.isDark
                canViewPricing: body.canViewPricing
                previewHeight: body.previewHeight
                sharedScroll: false
                revisionRequestContext: body.revisionRequestContext
                navigateToBomAndCostAction: body.navigateToBomAndCostAction
                submitRevisionRequestAction: body.submitRevisionRequestAction
                navigateToPriceAdjustmentAction: body.navigateToPriceAdjustmentAction
            }
        }
    }
}
