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
    // Where the column stands is kept here under its key while it scrolls by itself; null keeps
    // nothing.
    property QtObject scrollPositions: null
    readonly property string storageKey: "tank-configurator-controls-column"
    property bool positionRestored: false

    objectName: "tankConfiguratorControlsColumn"
    implicitHeight: sections.implicitHeight
    contentHeight: sections.implicitHeight + 32
    interactive: !sharedScroll
    clip: !sharedScroll
    boundsBehavior: Flickable.DragAndOvershootBounds

    onContentYChanged: {
        if (positionRestored && !sharedScroll && scrollPositions) {
            const kept = Object.assign({}, scrollPositions.byKey)
            kept[storageKey] = contentY
            scrollPositions.byKey = kept
        }
    }
    // A position the content no longer reaches is given up once the user scrolls.
    onMovementStarted: positionRestored = true
    onContentHeightChanged: restorePosition()
    onHeightChanged: restorePosition()
    Component.onCompleted: restorePosition()

    // Once the content is tall enough for the kept position, the column returns to it.
    function restorePosition() {
        if (positionRestored || sharedScroll || !scrollPositions || height <= 0)
            return
        const kept = scrollPositions.byKey[storageKey]
        if (kept === undefined) {
            positionRestored = true
        } else if (contentHeight - height >= kept) {
            positionRestored = true
            contentY = kept
        }
    }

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
