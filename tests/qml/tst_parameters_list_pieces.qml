import QtQuick
import QtTest
import Quorvalin

Item {
    id: root
    width: 400
    height: 600

    Column {
        width: root.width

        ParametersSectionCard {
            id: titled
            width: parent.width
            titleKey: "thickness_rules_inventory"
            titleCase: true
            Text { width: parent.width; text: "content" }
        }
        ParametersSectionCard {
            id: untitled
            width: parent.width
            titleKey: "thickness_rules_layers_section"
            showTitle: false
            Text { width: parent.width; text: "content" }
        }
        ParametersAddButton {
            id: inert
            width: parent.width
            label: "Add"
        }
        ParametersAddButton {
            id: active
            width: parent.width
            label: "Add"
            spaceAbove: 12
            pressAction: () => root.presses++
        }
        MosaroParametersListIcon {
            id: icon
        }
    }

    property int presses: 0

    TestCase {
        name: "ParametersListPieces"
        when: windowShown

        function test_sectionCardTitle() {
            const label = findChild(titled, "parametersSectionTitle")
            verify(label.visible)
            compare(label.text, "Sheet Inventory")
            verify(!findChild(untitled, "parametersSectionTitle").visible, "no label above an untitled card")
            verify(findChild(untitled, "parametersSectionCard").height > 0, "the card sizes from its content")
        }

        function test_addButtonWithoutActionIgnoresTaps() {
            const inertButton = findChild(inert, "parametersAddButton")
            verify(!inertButton.hasAction)
            mouseClick(inertButton)
            compare(root.presses, 0)
            const activeButton = findChild(active, "parametersAddButton")
            compare(activeButton.y, 12)
            mouseClick(activeButton)
            compare(root.presses, 1)
        }

        function test_listIconTile() {
            compare(icon.width, 36)
            compare(icon.height, 36)
            compare(icon.radius, 10)
        }
    }
}
