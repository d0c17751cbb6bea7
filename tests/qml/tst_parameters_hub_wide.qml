import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The parameters hub in a window wide enough for panes: a shortcut selects its sub-page beside
// the hub (the parameters pane opened first) instead of pushing it, and its row shows selected.
Item {
    id: root
    width: 1280
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "menuPage" }
    }

    Component {
        id: hubComponent
        ParametersPage {}
    }

    TestCase {
        name: "ParametersHubWide"
        when: windowShown

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            SettingsPaneController.closeParametersSubPage()
            SettingsPaneController.close()
            SettingsPaneController.clearLeaveHandler()
        }

        function test_aShortcutOpensItsSubPageBesideTheHub_data() {
            return [
                { tag: "templates", row: "parametersShortcut_configuratorTemplates", subPage: ParametersCompositionNavigation.configuratorTemplates },
                { tag: "thickness rules", row: "parametersShortcut_thicknessRules", subPage: ParametersCompositionNavigation.thicknessRules },
            ]
        }

        function test_aShortcutOpensItsSubPageBesideTheHub(data) {
            SettingsPaneController.openPane(1)
            const page = stack.push(hubComponent, {}, StackView.Immediate)
            const row = findChild(page, data.row)
            verify(row)
            verify(!row.selected)
            row.tapAction()
            compare(stack.depth, 2, "nothing pushed")
            compare(SettingsPaneController.selectedPane, 0)
            compare(SettingsPaneController.parametersSubPage, data.subPage)
            tryCompare(row, "selected", true)
        }
    }
}
