import QtQuick
import QtTest
import Quorvalin

// The kit's focus outline: a control the user tabs to shows it, one that is clicked does not,
// and it goes with the focus.
Item {
    id: root
    width: 600
    height: 600

    property int presses: 0
    property bool switchValue: false

    Column {
        x: 20
        y: 20
        spacing: 16

        AppPrimaryButton { id: kitButton; width: 200; text: "Kit"; pressAction: () => root.presses += 1 }
        MosaroPrimaryButton { id: mosaroButton; width: 200; label: "Mosaro"; tapAction: () => root.presses += 1 }
        QuorvalinKitTextField { id: textField; width: 200 }
        AppSwitch { id: toggle; value: root.switchValue; changeAction: (wanted) => root.switchValue = wanted }
        MosaroBarBackButton { id: iconButton; tapAction: () => root.presses += 1 }
        DashboardGroupedListRow { id: listRow; width: 300; subtitle: "Offer 2026-0142"; tapAction: () => root.presses += 1 }
    }

    TestCase {
        id: test
        name: "FocusOutline"
        when: windowShown

        readonly property var controls: [kitButton, mosaroButton, textField, toggle, iconButton, listRow]

        function outlineOf(control) {
            const outline = findChild(control, "appFocusOutline")
            verify(outline, "the control has the kit's outline")
            return outline
        }

        function init() {
            root.presses = 0
            root.switchValue = false
            root.forceActiveFocus()
            tryVerify(() => !isPolishScheduled(root))
        }

        // Each control in turn, reached with Tab from the one before it.
        function test_tabbingToAControlShowsItsOutline_data() {
            return [
                { tag: "kit button", index: 0 },
                { tag: "Mosaro button", index: 1 },
                { tag: "text field", index: 2 },
                { tag: "switch", index: 3 },
                { tag: "icon button", index: 4 },
                { tag: "list row", index: 5 },
            ]
        }
        function test_tabbingToAControlShowsItsOutline(data) {
            const control = controls[data.index]
            if (data.index === 0) {
                kitButton.forceActiveFocus(Qt.TabFocusReason)
            } else {
                controls[data.index - 1].forceActiveFocus()
                keyClick(Qt.Key_Tab)
            }
            tryVerify(() => control.activeFocus, 2000, "Tab moved the focus to the control")
            const outline = outlineOf(control)
            verify(outline.visible)
            compare(outline.border.color, QuorvalinKitTheme.light.focusOutlineColor)
            compare(outline.border.width, QuorvalinKitTheme.light.focusOutlineWidth)
            // Around the control at the kit's spacing.
            const topLeft = outline.mapToItem(control, 0, 0)
            compare(topLeft.x, -QuorvalinKitTheme.light.focusOutlineSpacing)
            compare(outline.width, control.width + 2 * QuorvalinKitTheme.light.focusOutlineSpacing)
            // Backtab takes the focus, and the outline, away again.
            keyClick(Qt.Key_Backtab)
            tryVerify(() => !control.activeFocus)
            verify(!outline.visible)
        }

        function test_clickingAControlShowsNoOutline_data() {
            return [
                { tag: "kit button", index: 0 },
                { tag: "Mosaro button", index: 1 },
                { tag: "text field", index: 2 },
                { tag: "list row", index: 5 },
            ]
        }
        function test_clickingAControlShowsNoOutline(data) {
            const control = controls[data.index]
            mouseClick(control)
            verify(!outlineOf(control).visible)
            // A control given the focus from code does not show it either.
            control.forceActiveFocus()
            verify(control.activeFocus)
            verify(!outlineOf(control).visible)
        }

        function test_enterOnATabbedButtonRunsItsAction() {
            kitButton.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            tryVerify(() => mosaroButton.activeFocus)
            verify(outlineOf(mosaroButton).visible)
            keyClick(Qt.Key_Return)
            compare(root.presses, 1)
        }

        function test_spaceTogglesATabbedSwitch() {
            textField.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            tryVerify(() => toggle.activeFocus)
            keyClick(Qt.Key_Space)
            compare(root.switchValue, true)
        }
    }
}
