import QtQuick
import QtQuick.Layouts
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 400
    height: 600

    property int presses: 0
    property var chosen: []

    Component {
        id: primaryComponent
        AppPrimaryButton { width: 300; text: "Save"; iconGlyph: AppIcons.check }
    }
    Component {
        id: loadingComponent
        AppLoadingPrimaryButton { width: 300; text: "Save"; iconGlyph: AppIcons.check }
    }
    Component {
        id: secondaryComponent
        AppSecondaryButton { text: "More" }
    }
    Component {
        id: outlineColumnComponent
        ColumnLayout {
            width: 300
            property alias button: copyButton
            AppSecondaryButton { id: copyButton; expand: true; text: "Copy"; iconGlyph: AppIcons.copy }
        }
    }
    Component {
        id: holdComponent
        AppRetrySpinnerHold {}
    }
    Component {
        id: menuComponent
        AppIconPopupMenuButton {
            x: 300
            y: 20
            tooltipText: "Sort"
            iconGlyph: AppIcons.chevronDown
            options: ["name", "date", "total"]
            optionLabel: function (option) { return option.toUpperCase() }
        }
    }

    TestCase {
        name: "AppButtons"
        when: windowShown

        function labelOf(button) { return findChild(button, "buttonLabel") }
        function spinnerOf(button) { return findChild(button, "buttonSpinner") }
        function iconOf(button) { return findChild(button, "buttonIcon") }

        function init() {
            root.presses = 0
            root.chosen = []
        }

        function test_aButtonWithoutAnActionIsDisabledAndIgnoresClicks() {
            const button = createTemporaryObject(primaryComponent, root)
            verify(!button.enabled)
            mouseClick(button)
            compare(root.presses, 0)
            // Drawn with the disabled primary colours.
            compare(button.buttonStyle.fill, AppUiColorConstants.primaryButtonDisabledBg(false))
            button.pressAction = function () { root.presses += 1 }
            verify(button.enabled)
            mouseClick(button)
            compare(root.presses, 1)
        }

        function test_loadingShowsTheSpinnerInsteadOfLabelAndIconAndIgnoresClicks() {
            const button = createTemporaryObject(loadingComponent, root,
                                                 { pressAction: function () { root.presses += 1 } })
            verify(button.enabled)
            verify(labelOf(button).visible)
            verify(iconOf(button).visible)
            verify(!spinnerOf(button).visible)

            button.loading = true
            verify(!button.enabled)
            verify(spinnerOf(button).visible)
            compare(spinnerOf(button).size, 16)
            compare(spinnerOf(button).strokeWidth, 2)
            compare(spinnerOf(button).color, Qt.color("white"))
            verify(!labelOf(button).visible)
            verify(!iconOf(button).visible)
            mouseClick(button)
            compare(root.presses, 0)

            button.loading = false
            verify(button.enabled)
            verify(labelOf(button).visible)
            verify(iconOf(button).visible)
            verify(!spinnerOf(button).visible)
            mouseClick(button)
            compare(root.presses, 1)
        }

        function test_pressScalesDownAndBack() {
            const button = createTemporaryObject(primaryComponent, root,
                                                 { pressAction: function () { root.presses += 1 } })
            compare(button.scale, 1)
            mousePress(button)
            tryCompare(button, "scale", 0.93, 1000)
            mouseRelease(button)
            tryCompare(button, "scale", 1, 1000)
            compare(root.presses, 1)
        }

        function test_secondaryHeightChoosesStandardOrCompactOutline() {
            const standard = createTemporaryObject(secondaryComponent, root, { controlHeight: 44 })
            compare(standard.height, 44)
            compare(standard.topPadding, 10)
            compare(standard.buttonStyle.radius, 14)
            const compact = createTemporaryObject(secondaryComponent, root, { controlHeight: 36 })
            compare(compact.height, 36)
            compare(compact.topPadding, 0)
            compare(compact.buttonStyle.radius, 10)
            // Without expand the button is as wide as its content.
            verify(compact.width < 200)
        }

        function test_longLabelsStopAtTwoLinesShortOnesStayCentred() {
            const longButton = createTemporaryObject(primaryComponent, root, {
                width: 200,
                text: "A label that is far too long to fit into two lines of a narrow button at all"
            })
            const label = labelOf(longButton)
            compare(label.lineCount, 2)
            verify(label.truncated)
            const shortButton = createTemporaryObject(primaryComponent, root, { width: 300, text: "OK" })
            const shortLabel = labelOf(shortButton)
            verify(!shortLabel.truncated)
            const centre = shortLabel.mapToItem(shortButton, shortLabel.width / 2, 0).x
            // Centred together with its icon (18 + 8 to its left).
            fuzzyCompare(centre - 13, shortButton.width / 2, 1)
            // A short label of fractional width in a layout keeps its one line.
            const copy = createTemporaryObject(outlineColumnComponent, root).button
            compare(labelOf(copy).lineCount, 1)
            verify(!labelOf(copy).truncated)
            compare(copy.height, 44)
        }

        function test_retrySpinnerStaysAtLeastTheMinimumInVirtualTime() {
            ErrorTestDriver.useVirtualClock()
            const hold = createTemporaryObject(holdComponent, root)
            hold.busy = true
            verify(hold.spinning)
            ErrorTestDriver.advance(200)
            hold.busy = false
            verify(hold.spinning)
            ErrorTestDriver.advance(999)
            verify(hold.spinning)
            ErrorTestDriver.advance(1)
            verify(!hold.spinning)
        }

        function test_popupMenuChecksTheSelectedOptionAndReportsEveryChoice() {
            const menu = createTemporaryObject(menuComponent, root, {
                selectedOption: "date",
                selectAction: function (option) { root.chosen = root.chosen.concat([option]) }
            })
            mouseClick(menu)
            tryCompare(menu, "menuOpen", true)
            const popup = findChild(menu, "popupMenu")
            let items = []
            for (let i = 0; i < popup.contentItem.children.length; ++i) {
                const child = popup.contentItem.children[i]
                if (child.objectName === "popupMenuItem")
                    items.push(child)
            }
            compare(items.length, 3)
            compare(items.filter(function (item) { return item.checked }).length, 1)
            verify(items[1].checked)
            compare(findChild(items[0], "popupMenuItemLabel").text, "NAME")
            // Choosing the selected option still reports it, then closes.
            mouseClick(items[1])
            compare(root.chosen, ["date"])
            tryCompare(menu, "menuOpen", false)

            menu.selectedOption = "none of them"
            mouseClick(menu)
            tryCompare(menu, "menuOpen", true)
            for (let j = 0; j < items.length; ++j)
                verify(!items[j].checked)
            mouseClick(items[2])
            compare(root.chosen, ["date", "total"])
        }

        function test_popupMenuFaceShowsTheShortTextInsteadOfTheIcon() {
            const menu = createTemporaryObject(menuComponent, root, { shortText: "EUR" })
            verify(findChild(menu, "popupMenuShortText").visible)
            verify(!findChild(menu, "popupMenuIcon").visible)
            compare(menu.width, 34)
            compare(menu.height, 34)
        }
    }
}
