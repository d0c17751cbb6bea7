import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quorvalin
import QuorvalinTest

// The settings page frame: the unsaved-changes guard on a pushed page and as pane content, the
// leave handler when two guards stand at once, and the sub-page host's back rules.
Item {
    id: root
    width: 1000
    height: 700

    property int saves: 0

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "menuPage" }
    }

    Component {
        id: guardedPage
        SettingsUnsavedChangesGuard {
            property alias host: host
            hasUnsavedChanges: true
            onSave: () => root.saves++
            SettingsMosaroSubPageHost {
                id: host
                anchors.fill: parent
                titleKey: "about_title"
                guard: parent ? parent.parent : null
            }
        }
    }

    Component {
        id: paneContent
        Item {
            anchors.fill: parent
            property alias guard: guard
            SettingsUnsavedChangesGuard {
                id: guard
                anchors.fill: parent
                hasUnsavedChanges: true
            }
        }
    }

    Component {
        id: parametersSubPagePane
        ParametersSubPagePaneScope {
            property alias host: host
            anchors.fill: parent
            SettingsMosaroSubPageHost {
                id: host
                anchors.fill: parent
                titleKey: "parameters_title"
            }
        }
    }

    TestCase {
        name: "SettingsScaffolding"
        when: windowShown

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            SettingsPaneController.close()
            SettingsPaneController.closeParametersSubPage()
            SettingsPaneController.clearLeaveHandler()
            root.saves = 0
        }

        function push(hasChanges) {
            // An immediate push builds the page at once.
            return stack.push(guardedPage, { hasUnsavedChanges: hasChanges }, StackView.Immediate)
        }

        function choose(guard, objectName) {
            tryVerify(() => guard.sheet !== null, 15000)
            const button = findChild(guard.sheet, objectName)
            verify(button, objectName)
            if (objectName === "unsavedChangesCancel" || button.pressAction)
                button.pressAction()
            tryVerify(() => guard.sheet === null, 15000)
        }

        function test_aPageWithoutChangesLeavesAtOnce() {
            const page = push(false)
            page.host.back()
            tryCompare(stack, "depth", 1)
            verify(page.sheet === null || page.sheet === undefined)
        }

        function test_backOnAPushedPageWithChangesAsks_data() {
            return [
                { tag: "exit without saving pops", button: "unsavedChangesDiscard", depth: 1, saves: 0 },
                { tag: "cancel keeps the page", button: "unsavedChangesCancel", depth: 2, saves: 0 },
                { tag: "save runs the page's save", button: "unsavedChangesSave", depth: 2, saves: 1 },
            ]
        }

        function test_backOnAPushedPageWithChangesAsks(data) {
            const page = push(true)
            page.host.back()
            choose(page, data.button)
            tryCompare(stack, "depth", data.depth)
            compare(root.saves, data.saves)
        }

        function test_thePushedPageIsNotTheFirstRouteAndShowsItsBackButton() {
            const page = push(true)
            verify(!SettingsPaneController.isFirstRouteOf(page))
            verify(SettingsPaneController.navigatorCanPopOf(page))
            verify(page.host.showBack)
            verify(SettingsPaneController.isFirstRouteOf(findChild(stack, "menuPage")))
        }

        function test_paneContentAnswersThePanesLeaveRequest() {
            SettingsPaneController.openPane(3)
            const holder = createTemporaryObject(paneContent, root)
            const guard = holder.guard
            tryVerify(() => SettingsPaneController.isLeaveHandlerOf(guard))
            SettingsPaneController.requestLeave()
            choose(guard, "unsavedChangesDiscard")
            compare(SettingsPaneController.selectedPane, -1)
        }

        function test_theLastGuardToRegisterWinsAndTheOtherClearsOnlyItsOwn() {
            SettingsPaneController.openPane(3)
            const first = createTemporaryObject(paneContent, root)
            tryVerify(() => SettingsPaneController.isLeaveHandlerOf(first.guard))
            const second = createTemporaryObject(paneContent, root)
            tryVerify(() => SettingsPaneController.isLeaveHandlerOf(second.guard))
            first.destroy()
            wait(0)
            verify(SettingsPaneController.isLeaveHandlerOf(second.guard))
            second.destroy()
            wait(0)
            verify(!SettingsPaneController.hasLeaveHandler())
        }

        function test_backInAParametersSubPagePaneClosesOnlyTheSubPage() {
            SettingsPaneController.openParametersSubPageValue(1)
            const pane = createTemporaryObject(parametersSubPagePane, root)
            tryVerify(() => pane.host.inParametersSubPagePane)
            pane.host.back()
            compare(SettingsPaneController.parametersSubPage, -1)
            compare(SettingsPaneController.selectedPane, 0)
        }

        function test_twoSavesStartOne() {
            const page = push(true)
            page.host.back()
            tryVerify(() => page.sheet !== null)
            // A second back while the sheet is up asks nothing more.
            page.host.back()
            choose(page, "unsavedChangesSave")
            compare(root.saves, 1)
        }
    }
}
