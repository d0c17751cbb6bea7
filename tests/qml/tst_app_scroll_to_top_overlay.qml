import QtQuick
import QtTest
import Quorvalin

Item {
    id: page
    width: 400
    height: 600

    property int customTaps: 0

    Component {
        id: listBuilder
        ListView {
            objectName: "overlayList"
            model: 60
            delegate: Rectangle { width: 400; height: 40; color: index % 2 ? "#EEEEEE" : "#DDDDDD" }
        }
    }

    Component {
        id: overlayComponent
        AppScrollToTopOverlay {
            width: 400
            height: 600
            childBuilder: listBuilder
        }
    }

    Component {
        id: customButton
        Rectangle {
            objectName: "customButton"
            implicitWidth: 50
            implicitHeight: 30
            TapHandler { onTapped: { page.customTaps += 1 } }
        }
    }

    TestCase {
        name: "AppScrollToTopOverlay"
        when: windowShown

        function listOf(overlay) { return findChild(overlay, "overlayList") }

        function test_theButtonShowsOnlyBeyondOneHundredTwentyEightPixels() {
            const overlay = createTemporaryObject(overlayComponent, page)
            const list = listOf(overlay)
            const holder = findChild(overlay, "scrollToTopHolder")
            compare(overlay.buttonVisible, false)
            list.contentY = list.originY + 128
            compare(overlay.buttonVisible, false)
            compare(holder.enabled, false)
            list.contentY = list.originY + 129
            compare(overlay.buttonVisible, true)
            compare(holder.enabled, true)
            compare(holder.anchors.rightMargin, 12)
            compare(holder.anchors.bottomMargin, 12)
            list.contentY = list.originY + 20
            compare(overlay.buttonVisible, false)
        }

        function test_pressingTheButtonScrollsBackToTheTop() {
            const overlay = createTemporaryObject(overlayComponent, page)
            const list = listOf(overlay)
            list.contentY = list.originY + 900
            const button = findChild(overlay, "defaultScrollToTopButton")
            compare(button.Accessible.name, "Scroll To Top")
            tryCompare(findChild(overlay, "scrollToTopHolder"), "opacity", 1)
            mouseClick(button, button.width / 2, button.height / 2)
            tryCompare(list, "contentY", list.originY)
            compare(overlay.buttonVisible, false)
        }

        function test_theHiddenButtonCannotBePressed() {
            const overlay = createTemporaryObject(overlayComponent, page)
            const list = listOf(overlay)
            list.contentY = list.originY + 100
            const button = findChild(overlay, "defaultScrollToTopButton")
            mouseClick(button, button.width / 2, button.height / 2)
            compare(list.contentY, list.originY + 100)
            // Enter does nothing either.
            button.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(list.contentY, list.originY + 100)
        }

        function test_aCallersButtonTakesThePlaceOfTheDefault() {
            const overlay = createTemporaryObject(overlayComponent, page, { buttonBuilder: customButton })
            compare(findChild(overlay, "defaultScrollToTopButton"), null)
            const button = findChild(overlay, "customButton")
            verify(button)
            const list = listOf(overlay)
            list.contentY = list.originY + 500
            tryCompare(findChild(overlay, "scrollToTopHolder"), "opacity", 1)
            page.customTaps = 0
            mouseClick(button, button.width / 2, button.height / 2)
            compare(page.customTaps, 1)
            overlay._scrollToTop()
            tryCompare(list, "contentY", list.originY)
        }
    }
}
