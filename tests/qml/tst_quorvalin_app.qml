import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin

Item {
    id: window
    width: 400
    height: 600

    Component {
        id: appComponent
        QuorvalinApp { anchors.fill: parent }
    }

    Component {
        id: formPage
        FocusScope {
            property alias field: field
            TextField { id: field; focus: true }
        }
    }
    Component {
        id: otherPage
        FocusScope { focus: true }
    }

    TestCase {
        name: "QuorvalinApp"
        when: windowShown

        function cleanup() {
            AppSettings.themeMode = AppSettings.Light
            AppSettings.locale = Qt.locale("en")
        }

        property var app: null

        function init() {
            app = createTemporaryObject(appComponent, window)
        }

        function waitForShell() {
            tryVerify(() => app.navigator.currentItem && app.navigator.currentItem.objectName === "appShellPage", 5000)
            tryVerify(() => !app.navigator.busy)
        }

        function test_theSplashIsReplacedByTheDestination() {
            verify(app.visible)
            compare(app.width, 400)
            compare(NavigationService.navigator, app.navigator)
            compare(app.navigator.get(0).objectName, "splashScreen")
            // Without the cloud the boot ends in the shell.
            waitForShell()
            compare(app.navigator.depth, 1)
            compare(app.navigator.get(0).objectName, "appShellPage")
        }

        function test_focusIsDroppedAfterAPopAndTheChromeShows() {
            waitForShell()
            const below = app.navigator.push(formPage, {}, StackView.Immediate)
            below.field.forceActiveFocus()
            verify(below.field.activeFocus)
            app.navigator.push(otherPage, {}, StackView.Immediate)
            AppShellController.hideChrome()
            verify(!AppShellController.chromeVisible)

            app.navigator.pop(StackView.Immediate)
            compare(AppShellController.chromeVisible, true)
            // The page underneath takes its field's focus back at once; it goes after the frame.
            below.field.forceActiveFocus()
            verify(below.field.activeFocus)
            tryVerify(() => !below.field.activeFocus)

            app.navigator.pop(StackView.Immediate)
            compare(app.navigator.currentItem.objectName, "appShellPage")
        }

        function test_aPushKeepsTheFocus() {
            waitForShell()
            const page = app.navigator.push(formPage, {}, StackView.Immediate)
            page.field.forceActiveFocus()
            waitForRendering(app.navigator)
            verify(page.field.activeFocus)
            app.navigator.pop(StackView.Immediate)
        }

        function test_themeAndLanguageChangesKeepTheCurrentPage() {
            waitForShell()
            const page = app.navigator.currentItem
            AppSettings.themeMode = AppSettings.Dark
            verify(app.isDark)
            AppSettings.locale = Qt.locale("de")
            compare(app.navigator.currentItem, page)
            compare(app.navigator.depth, 1)
        }

        function test_theTextScaleIsLimited_data() {
            return [
                { tag: "large", requested: 2.0, expected: 1.3 },
                { tag: "unset", requested: undefined, expected: 1.0 },
            ]
        }

        function test_theTextScaleIsLimited(data) {
            app.requestedTextScale = data.requested
            compare(app.textScale, data.expected)
        }
    }
}
