import QtQuick
import QtTest
import Quorvalin

Item {
    id: window
    width: 400
    height: 600

    AppSystemEdgeScrubLayer {
        id: layer
        anchors.fill: parent
        Rectangle { id: page; anchors.fill: parent; color: "#ddeeff" }
    }

    AndroidPhoneLandscapeSystemUi {
        id: systemUi
        width: 120
        height: 80
        Rectangle { id: app; anchors.fill: parent }
    }

    TestCase {
        name: "AppSystemEdgeScrubLayer"
        when: windowShown

        function init() {
            layer.topScrub = true
            layer.bottomFill = true
            layer.topPadding = 0
            layer.bottomPadding = 0
            layer.keyboardLift = 0
        }

        function test_noInsetsLeaveThePageAsItIs() {
            compare(page.parent.parent, layer)
            verify(!findChild(layer, "topScrub").visible)
            verify(!findChild(layer, "navigationFill").visible)
            verify(!layer.clip)
        }

        function test_topScrubCoversTheInsetAndEightMore() {
            layer.topPadding = 24
            const scrub = findChild(layer, "topScrub")
            verify(scrub.visible)
            compare(scrub.y, 0)
            compare(scrub.width, 400)
            compare(scrub.height, 32)
            verify(layer.clip)
            layer.topScrub = false
            verify(!scrub.visible)
        }

        function test_navigationFillFromABottomInsetOf40() {
            const fill = findChild(layer, "navigationFill")
            layer.bottomPadding = 39
            verify(!fill.visible)
            verify(!layer.clip)
            layer.bottomPadding = 40
            verify(fill.visible)
            compare(fill.height, 40)
            compare(fill.y + fill.height, 600)
            compare(fill.width, 400)
            layer.bottomFill = false
            verify(!fill.visible)
        }

        function test_keyboardLiftKeepsTheFillAtTheWindowBottomUnclipped() {
            const fill = findChild(layer, "navigationFill")
            layer.bottomPadding = 48
            layer.keyboardLift = 300
            compare(fill.y + fill.height, 900)
            verify(!layer.clip)
        }

        function test_desktopSystemUiShowsTheApplicationAsItIs() {
            compare(app.width, 120)
            compare(app.height, 80)
            compare(app.parent.parent, systemUi)
        }

        function test_frostLayerPaintsOnceTheTileExists() {
            const scrub = findChild(layer, "topScrub")
            tryVerify(function() { return scrub.tileReady })
        }
    }
}
