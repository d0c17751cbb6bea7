import QtQuick
import Quorvalin

// Shipping and assembly in or out of the price. A switch is on while its service is included;
// the title turns warning-coloured while it is excluded.
PaSectionPanel {
    id: card

    property var controller: null

    readonly property bool shippingExcluded: controller ? controller.isShippingExcluded : false
    readonly property bool assemblyExcluded: controller ? controller.isAssemblyExcluded : false

    objectName: "paExcludedServicesCard"
    titleKey: "excluded_services_title"

    PaServiceSwitchRow {
        objectName: "shippingSwitchRow"
        width: parent.width
        isDark: card.isDark
        excluded: card.shippingExcluded
        titleKey: excluded ? "shipping_excluded" : "shipping_included"
        subtitleKey: excluded ? "shipping_excluded_subtitle" : "shipping_included_subtitle"
        changeAction: included => card.controller.setShippingIncluded(included)
    }
    Rectangle {
        width: parent.width
        height: 1
        color: card.colors.divider
    }
    PaServiceSwitchRow {
        objectName: "assemblySwitchRow"
        width: parent.width
        isDark: card.isDark
        excluded: card.assemblyExcluded
        titleKey: excluded ? "assembly_excluded" : "assembly_included"
        subtitleKey: excluded ? "assembly_excluded_subtitle" : "assembly_included_subtitle"
        changeAction: included => card.controller.setAssemblyIncluded(included)
    }
}
