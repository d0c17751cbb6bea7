import QtQuick
import Quorvalin

// The controls column of the two-column arrangements: template entry, dimensions, material and
// project, installation and, when the columns scroll together, the components. Scrolls by itself
// unless the columns share one scroll.
Flickable {
    id: column

    property bool isDark: false
    property bool showTemplates: true
    property bool sharedScroll: false
    property var templateTapAction: null

    objectName: "tankConfiguratorControlsColumn"
    implicitHeight: sections.implicitHeight
    contentHeight: sections.implicitHeight + 32
    interactive: !sharedScroll
    clip: !sharedScroll
    boundsBehavior: Flickable.DragAndOvershootBounds

    Column {
        id: sections
        width: column.width

        MosaroConfiguratorTemplateCard {
            visible: column.showTemplates
            width: parent.width
            isDark: column.isDark
            tapAction: column.templateTapAction
        }
        Item {
            visible: column.showTemplates
            width: 1
            height: 8
        }
        TankConfiguratorSection {
            width: parent.width
            isDark: column.isDark
            titleKey: "dimensions_label"
            MosaroConfiguratorDimensionsCard { isDark: column.isDark }
        }
        TankConfiguratorSection {
            width: parent.width
            isDark: column.isDark
            titleKey: "configurator_section_material_project"
            MosaroConfiguratorMaterialProjectCard { isDark: column.isDark }
        }
        TankConfiguratorSection {
            width: parent.width
            isDark: column.isDark
            titleKey: "configurator_section_installation"
            MosaroConfiguratorInstallationCard { isDark: column.isDark }
        }
        TankConfiguratorSection {
            objectName: "controlsComponentsSection"
            visible: column.sharedScroll
            width: parent.width
            isDark: column.isDark
            titleKey: "configurator_section_thickness"
            MosaroConfiguratorComponentsCard { isDark: column.isDark }
        }
    }
}
