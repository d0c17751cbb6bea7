import QtQuick
import Quorvalin

// One column on the page's scroll: template entry, preview, volume line, the control sections
// and the price (or the revision actions).
Flickable {
    id: body

    property bool isDark: false
    property bool showTemplates: true
    property bool canViewPricing: true
    property RevisionRequestContext revisionRequestContext: null
    property real topInset: 0
    property real bottomInset: 0
    property var templateTapAction: null
    property var navigateToBomAndCostAction: null
    property var submitRevisionRequestAction: null
    property var navigateToPriceAdjustmentAction: null

    objectName: "tankConfiguratorPhoneBody"
    contentWidth: width
    contentHeight: topInset + sections.implicitHeight + bottomInset + 88
    // Always scrollable, bouncing at the ends.
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    boundsMovement: Flickable.FollowBoundsBehavior

    Column {
        id: sections
        y: body.topInset
        width: body.width

        MosaroConfiguratorTemplateCard {
            visible: body.showTemplates
            width: parent.width
            isDark: body.isDark
            tapAction: body.templateTapAction
        }
        Item {
            visible: body.showTemplates
            width: 1
            height: 8
        }
        MosaroConfiguratorPreviewCard {
            width: parent.width
            isDark: body.isDark
            previewHeight: 206
            TankConfiguratorMosaroVisualizer {}
        }
        Item {
            width: 1
            height: 8
        }
        MosaroConfiguratorStatsRow {
            width: parent.width
            isDark: body.isDark
        }
        TankConfiguratorSection {
            width: parent.width
            isDark: body.isDark
            titleKey: "dimensions_label"
            MosaroConfiguratorDimensionsCard { isDark: body.isDark }
        }
        TankConfiguratorSection {
            width: parent.width
            isDark: body.isDark
            titleKey: "configurator_section_material_project"
            MosaroConfiguratorMaterialProjectCard { isDark: body.isDark }
        }
        TankConfiguratorSection {
            width: parent.width
            isDark: body.isDark
            titleKey: "configurator_section_installation"
            MosaroConfiguratorInstallationCard { isDark: body.isDark }
        }
        TankConfiguratorSection {
            width: parent.width
            isDark: body.isDark
            titleKey: "configurator_section_thickness"
            MosaroConfiguratorComponentsCard { isDark: body.isDark }
        }
        TankConfiguratorPricingOrRevision {
            width: parent.width
            isDark: body.isDark
            canViewPricing: body.canViewPricing
            revisionRequestContext: body.revisionRequestContext
            navigateToBomAndCostAction: body.navigateToBomAndCostAction
            submitRevisionRequestAction: body.submitRevisionRequestAction
            navigateToPriceAdjustmentAction: body.navigateToPriceAdjustmentAction
        }
    }
}
