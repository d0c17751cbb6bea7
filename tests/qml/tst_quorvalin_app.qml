import QtQuick
import QtTest
import Quorvalin

Item {
    width: 400
    height: 600

    QuorvalinApp {
        id: app
        anchors.fill: parent
    }

    TestCase {
        name: "QuorvalinApp"
        when: windowShown

        function test_fillsTheWindow() {
            verify(app.visible)
            compare(app.width, 400)
            compare(app.height, 600)
        }
    }
}
