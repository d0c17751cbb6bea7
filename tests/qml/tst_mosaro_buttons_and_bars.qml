import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 480
    height: 640

    property int taps: 0
    property int backs: 0
    readonly property var light: MosaroColorTokens.resolve(false)

    function countTap() { root.taps += 1 }

    Component {
        id: primaryComponent
        MosaroPrimaryButton { width: 300; label: "Save"; icon: AppIcons.check }
    }
    Component {
        id: secondaryComponent
        MosaroSecondaryButton { width: 300; label: "Refresh"; icon: AppIcons.refresh }
    }
    Component {
        id: destructiveComponent
        MosaroDestructiveButton { width: 300; label: "Delete"; icon: AppIcons.trash }
    }
    Component {
        id: scrollToTopComponent
        MosaroScrollToTopButton {}
    }
    Component {
        id: subScreenComponent
        MosaroSubScreenAppBar { width: 400; title: "Offer 1024" }
    }
    Component {
        id: tabRootComponent
        MosaroTabRootAppBar { width: 400; title: "Orders" }
    }
    Component {
        id: stackComponent
        StackView {
            width: 400
            height: 300
            initialItem: Item {}
        }
    }
    Component {
        id: pushedPageComponent
        Item {
            property alias bar: pushedBar
            MosaroSubScreenAppBar { id: pushedBar; width: 400; title: "Pushed" }
        }
    }

    TestCase {
        name: "MosaroButtonsAndBars"
        when: windowShown

        function labelOf(item) { return findChild(item, "buttonLabel") }

        function init() {
            root.taps = 0
            root.backs = 0
        }

        function test_buttonsRunTheirTapActionOnlyWhenGivenOne_data() {
            return [
                { tag: "primary", component: primaryComponent, minimumHeight: 52 },
                { tag: "secondary", component: secondaryComponent, minimumHeight: 44 },
                { tag: "destructive", component: destructiveComponent, minimumHeight: 52 },
            ]
        }
        function test_buttonsRunTheirTapActionOnlyWhenGivenOne(data) {
            const idle = createTemporaryObject(data.component, root)
            compare(idle.height, data.minimumHeight)
            compare(idle.width, 300)
            mouseClick(idle)
            compare(root.taps, 0)
            const active = createTemporaryObject(data.component, root, { tapAction: root.countTap })
            mouseClick(active)
            compare(root.taps, 1)
        }

        function test_aDisabledPrimaryButtonIsPaleButOpaque() {
            const button = createTemporaryObject(primaryComponent, root)
            const background = findChild(button, "buttonBackground")
            compare(background.color, MosaroButtonColors.primaryBackground(false, false))
            compare(background.color.a, 1)
            verify(background.color !== root.light.accent)
            compare(labelOf(button).color, MosaroButtonColors.primaryContent(false, false))
            button.tapAction = root.countTap
            compare(background.color, root.light.accent)
            compare(labelOf(button).color, Qt.color("white"))
        }

        function test_aBusySecondaryButtonShowsTheSpinnerAndIgnoresTaps() {
            const button = createTemporaryObject(secondaryComponent, root, { tapAction: root.countTap, busy: true })
            const spinner = findChild(button, "buttonSpinner")
            verify(spinner.visible)
            compare(spinner.size, 18)
            compare(spinner.color, root.light.accent)
            verify(!findChild(button, "buttonIcon").visible)
            // The label keeps the enabled colour while busy.
            compare(labelOf(button).color, root.light.accent)
            mouseClick(button)
            compare(root.taps, 0)
            button.busy = false
            verify(!spinner.visible)
            verify(findChild(button, "buttonIcon").visible)
            mouseClick(button)
            compare(root.taps, 1)
            button.tapAction = null
            compare(labelOf(button).color, root.light.textHint)
        }

        function test_aDestructiveButtonWithoutActionTurnsGrey() {
            const button = createTemporaryObject(destructiveComponent, root)
            compare(findChild(button, "buttonBackground").border.color, root.light.borderStrong)
            compare(labelOf(button).color, root.light.textHint)
            compare(findChild(button, "buttonIcon").color, root.light.textHint)
            button.tapAction = root.countTap
            compare(findChild(button, "buttonBackground").border.color, root.light.danger)
            compare(labelOf(button).color, root.light.danger)
        }

        function test_aLongLabelStopsAtTwoLinesWhileTheIconKeepsItsSize() {
            const button = createTemporaryObject(primaryComponent, root, {
                width: 180,
                tapAction: root.countTap,
                label: "A label that is far too long to fit into two lines of a narrow button at all"
            })
            const label = labelOf(button)
            compare(label.lineCount, 2)
            verify(label.truncated)
            compare(findChild(button, "buttonIcon").width, 20)
            verify(label.mapToItem(button, label.width, 0).x <= button.width - 4)
        }

        function test_scrollToTopIsATitledButtonThatRunsItsAction() {
            const button = createTemporaryObject(scrollToTopComponent, root, { tapAction: root.countTap })
            compare(button.width, 40)
            compare(button.Accessible.name, "Scroll To Top")
            compare(findChild(button, "scrollToTopCircle").color, Qt.color("white"))
            mouseClick(button)
            compare(root.taps, 1)
        }

        function test_aBlankSubtitleLeavesTheTitleAlone_data() {
            return [
                { tag: "blanks", subtitle: "   ", shown: false },
                { tag: "empty", subtitle: "", shown: false },
                { tag: "text", subtitle: " Draft ", shown: true },
            ]
        }
        function test_aBlankSubtitleLeavesTheTitleAlone(data) {
            const bar = createTemporaryObject(subScreenComponent, root, { subtitle: data.subtitle })
            compare(findChild(bar, "subScreenSubtitle").visible, data.shown)
            compare(findChild(bar, "subScreenTitle").font.pixelSize, 22)
        }

        function test_subScreenBackRunsTheBackActionElsePopsTheStack() {
            const bar = createTemporaryObject(subScreenComponent, root, { backAction: () => { root.backs += 1 } })
            mouseClick(findChild(bar, "subScreenBack"))
            compare(root.backs, 1)

            const stack = createTemporaryObject(stackComponent, root)
            const page = stack.push(pushedPageComponent, {}, StackView.Immediate)
            compare(stack.depth, 2)
            mouseClick(findChild(page.bar, "subScreenBack"))
            tryCompare(stack, "depth", 1)

            const hidden = createTemporaryObject(subScreenComponent, root, { showBackButton: false })
            verify(!findChild(hidden, "subScreenBack").visible)
            compare(findChild(hidden, "subScreenTitle").mapToItem(hidden, 0, 0).x, 12)
        }

        function test_theTabRootTitleStartsAt36WhereTheTitleCornerMustStayClear_data() {
            return [
                { tag: "desktop", metrics: { width: 1280, height: 800 }, x: 16 },
                { tag: "right status rail", x: 36, metrics: {
                    width: 900, height: 1200,
                    padding: { left: 0, top: 0, right: 0, bottom: 0 },
                    viewPadding: { left: 0, top: 0, right: 56, bottom: 0 } } },
            ]
        }
        function test_theTabRootTitleStartsAt36WhereTheTitleCornerMustStayClear(data) {
            const bar = createTemporaryObject(tabRootComponent, root, { metrics: data.metrics })
            const title = findChild(bar, "tabRootTitle")
            compare(title.mapToItem(bar, 0, 0).x, data.x)
            compare(title.font.pixelSize, 28)
        }
    }
}
