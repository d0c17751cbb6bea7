import QtQuick
import Quorvalin

// The preview column of the two-column arrangements: the isometric preview and the volume line,
// the components when each column scrolls by itself, then the price or the revision actions.
Flickable {
    id: column

    property bool isDark: false
    property bool canViewPricing: true
    property real previewHeight: 248
    property bool sharedScroll: false
    property RevisionRequestContext revisionRequestContext: null
    property var navigateToBomAndCostAction: null
    property var submitRevisionRequestAction: null
    property var navigateToPriceAdjustmentAction: null

    objectName: "tankConfiguratorPreviewColumn"
    implicitHeight: sections.implicitHeight
    contentHeight: sections.implicitHeight + 32
    interactive: !sharedScroll
    clip: !sharedScroll
    boundsBehavior: Flickable.DragAndOvershootBounds

    Column {
        id: sections
        width: column.width

        MosaroConfiguratorPreviewCard {
            width: parent.width
            isDark: column.isDark
            previewHeight: column.previewHeight
            TankConfiguratorMosaroVisualizer {}
        }
        Item {
            width: 1
            height: 8
        }
        MosaroConfiguratorStatsRow {
            width: parent.width
            isDark: column.isDark
        }
        TankConfiguratorSection {
            objectName: "previewComponentsSection"
            visible: !column.sharedScroll
            width: parent.width
            isDark: column.isDark
            titleKey: "configurator_section_thickness"
            MosaroConfiguratorComponentsCard { isDark: column.isDark }
        }
        TankConfiguratorPricingOrRevision {
            width: parent.width
            isDark: column.isDark
            canViewPricing: column.canViewPricing
            revisionRequestContext: column.revisionRequestContext
            navigateToBomAndCostAction: column.navigateToBomAndCostAction
            submitRevisionRequestAction: column.submitRevisionRequestAction
            navigateToPriceAdjustmentAction: column.navigateToPriceAdjustmentAction
        }
    }
}
