import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 420
    height: 300

    property var asked: []

    Column {
        AppSwitch {
            id: toggle
            changeAction: (wanted) => { root.asked.push(wanted); toggle.value = wanted }
        }
        AppSwitch {
            id: stubborn
            changeAction: (wanted) => root.asked.push(wanted)
        }
        AppSwitchRow {
            id: ownerless
            width: 400
            title: "Read only"
            subtitle: "No change action"
        }
        AppSwitchRow {
            id: titled
            width: 400
            title: "Include shipping"
            changeAction: (wanted) => { root.asked.push(wanted); titled.value = wanted }
        }
    }

    TestCase {
        name: "AppSwitch"
        when: windowShown

        function initTestCase() {
            ErrorTestDriver.useVirtualClock()
        }

        function init() {
            root.asked = []
            toggle.value = false
            stubborn.value = false
            titled.value = false
            ErrorTestDriver.advance(3000)
        }

        function test_tapFlipsAndTheThumbSpringsIntoPlace() {
            mouseClick(toggle)
            compare(root.asked, [true])
            compare(toggle.value, true)
            ErrorTestDriver.advance(48)
            verify(toggle.thumbState.offset > 0 && toggle.thumbState.offset < 20)
            ErrorTestDriver.advance(3000)
            compare(toggle.thumbState.offset, 20)
            compare(toggle.progress, 1)
        }

        function test_dragPastHalfTurnsItOn() {
            mouseDrag(toggle, 10, 14, 40, 0)
            compare(root.asked, [true])
            ErrorTestDriver.advance(3000)
            compare(toggle.thumbState.offset, 20)
        }

        function test_anOwnerThatKeepsTheValueGetsTheThumbBack() {
            mouseDrag(stubborn, 10, 14, 40, 0)
            compare(root.asked, [true])
            compare(stubborn.value, false)
            ErrorTestDriver.advance(3000)
            compare(stubborn.thumbState.offset, 0)
        }

        function test_aRowWithoutChangeActionIsDisabledAndHalfTransparent() {
            const control = ownerless.switchControl
            compare(control.enabled, false)
            compare(control.opacity, 0.5)
            mouseClick(control)
            mouseDrag(control, 10, 14, 40, 0)
            compare(root.asked, [])
            compare(control.thumbState.offset, 0)
            compare(control.thumbState.pressed, false)
        }

        function test_aRowPassesTapsToItsSwitch() {
            compare(titled.switchControl.enabled, true)
            mouseClick(titled.switchControl)
            compare(root.asked, [true])
            compare(titled.switchControl.value, true)
        }
    }
}
