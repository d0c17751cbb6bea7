import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The template chooser and editor on a fake collection: who sees Create Template, the list's
// states and rows, applying a row, the editor's button, its length limit and its failures.
Item {
    id: page
    width: 1280
    height: 800

    readonly property var templates: [
        { description: "Village", aFull: 4, bFull: 4, hFull: 2 },
        { description: "Roof tank", aFull: 2, aHalf: true, bFull: 3, hFull: 2, hHalf: true },
        { description: "small", aFull: 1, bFull: 1, hFull: 1 },
    ]

    Component {
        id: summaryComponent
        ConfiguratorTemplateGeometrySummary {
            width: 360
            aFull: 2
            aHalf: true
            bFull: 1
            hFull: 3
            volumeText: "12,34"
        }
    }

    TestCase {
        id: test
        name: "ConfiguratorTemplates"
        when: windowShown

        property var presentation: null
        property var endedWith: "open"

        function init() {
            NavigationService.navigator = page
            AppSettings.locale = Qt.locale("en")
            AppSettingsDriver.setDeviceLocaleName("en_US")
            ConfiguratorTemplatesTestDriver.reset(false)
        }
        function cleanup() {
            if (presentation && presentation.popup && !presentation.finished)
                presentation.dismiss()
            if (presentation) {
                const popup = presentation.popup
                tryVerify(() => !popup || !popup.visible)
            }
            presentation = null
            NavigationService.navigator = null
        }

        function windowRoot() {
            let item = page
            while (item.parent)
                item = item.parent
            return item
        }
        function shown(parent, name) {
            const found = []
            function walk(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === name && child.visible)
                        found.push(child)
                    walk(child)
                }
            }
            walk(parent)
            return found
        }
        function one(name) {
            let found = []
            tryVerify(() => (found = shown(windowRoot(), name)).length === 1, 5000, name)
            return found[0]
        }
        function settled() {
            function pending(item) {
                if (isPolishScheduled(item))
                    return true
                for (let i = 0; i < item.children.length; ++i)
                    if (pending(item.children[i]))
                        return true
                return false
            }
            tryVerify(() => !pending(windowRoot()))
        }
        function track(p) {
            verify(p)
            presentation = p
            endedWith = "open"
            p.ended.connect(result => test.endedWith = result)
            tryCompare(p.popup, "opened", true)
            settled()
            return p
        }
        function openChooser(list) {
            ConfiguratorTemplateController.startWatching()
            if (list !== undefined)
                ConfiguratorTemplatesTestDriver.deliver(list)
            return track(ConfiguratorTemplatesFlow.showChooser(page))
        }

        function test_aMemberSeesOnlyCloseAndAppliesATappedRow() {
            openChooser(page.templates)
            verify(one("configuratorTemplatesCloseButton"))
            compare(shown(windowRoot(), "configuratorTemplatesCreateButton").length, 0)
            const layouts = shown(windowRoot(), "configuratorTemplateRowLayout").map(text => text.text)
            compare(layouts, ["1 × 1 × 1", "2.5 × 3 × 2.5", "4 × 4 × 2"])
            const volumes = shown(windowRoot(), "configuratorTemplateRowVolume").map(text => text.text)
            verify(volumes[0].endsWith(" m³"), volumes[0])

            mouseClick(shown(windowRoot(), "configuratorTemplateRow")[1])
            tryCompare(test, "endedWith", undefined)
            compare(TankConfigController.aFull, 2)
            compare(TankConfigController.aHalf, true)
            compare(TankConfigController.bFull, 3)
            compare(TankConfigController.hHalf, true)
        }

        function test_aManagerAsksForTheEditor() {
            ConfiguratorTemplatesTestDriver.reset(true)
            openChooser([])
            mouseClick(one("configuratorTemplatesCreateButton"))
            tryCompare(test, "endedWith", "create")
        }

        function test_loadingErrorAndEmptyStates() {
            openChooser()
            verify(one("configuratorTemplatesLoading"))
            ConfiguratorTemplatesTestDriver.failList()
            compare(one("configuratorTemplatesMessage").text, "Tank templates could not be loaded.")
            // The next start subscribes again.
            ConfiguratorTemplateController.startWatching()
            verify(one("configuratorTemplatesLoading"))
            ConfiguratorTemplatesTestDriver.deliver([])
            compare(one("configuratorTemplatesMessage").text, "No tank templates")
            compare(shown(windowRoot(), "configuratorTemplateRow").length, 0)
        }

        function test_theTurkishNumberLanguageWritesDecimalCommas() {
            AppSettingsDriver.setDeviceLocaleName("tr_TR")
            openChooser(page.templates)
            const layouts = shown(windowRoot(), "configuratorTemplateRowLayout").map(text => text.text)
            compare(layouts[1], "2,5 × 3 × 2,5")
        }

        function test_theFlowStartsTheListAndOpensTheEditorAfterCreate() {
            ConfiguratorTemplatesTestDriver.reset(true)
            const before = ConfiguratorTemplatesTestDriver.subscriptions()
            const createsBefore = ConfiguratorTemplatesTestDriver.creates()
            ConfiguratorTemplatesFlow.open(page)
            compare(ConfiguratorTemplatesTestDriver.subscriptions(), before + 1)
            ConfiguratorTemplatesTestDriver.deliver(page.templates)
            verify(one("configuratorTemplatesChooser"))
            settled()
            mouseClick(one("configuratorTemplatesCreateButton"))
            verify(one("configuratorTemplateEditor"))
            tryCompare(one("configuratorTemplateEditor").session, "description", "")
            settled()
            mouseClick(one("configuratorTemplateCancelButton"))
            tryVerify(() => shown(windowRoot(), "configuratorTemplateEditor").length === 0)
            compare(ConfiguratorTemplatesTestDriver.creates(), createsBefore)
        }

        function test_theSummaryWritesUnitsByTheNumberLanguage() {
            AppSettingsDriver.setDeviceLocaleName("tr_TR")
            const summary = createTemporaryObject(summaryComponent, page)
            // A Turkish number language takes the singular unit whatever the count.
            compare(findChild(summary, "templateDimensionA").valueText, "2,5 Module (2,70 m)")
            compare(findChild(summary, "templateDimensionH").valueText, "3 Module (3,24 m)")
            AppSettingsDriver.setDeviceLocaleName("en_US")
            compare(findChild(summary, "templateDimensionA").valueText, "2.5 Modules (2.70 m)")
            compare(findChild(summary, "templateDimensionB").valueText, "1 Module (1.08 m)")
            const badge = findChild(summary, "orderListVolumeBadge")
            compare(badge.width, 58)
            compare(findChild(badge, "orderListVolumeBadgeValue").text, "12,34")
        }

        function openEditor() {
            TankConfigController.aFull = 3
            TankConfigController.aHalf = false
            TankConfigController.bFull = 2
            TankConfigController.bHalf = false
            TankConfigController.hFull = 2
            TankConfigController.hHalf = false
            return track(ConfiguratorTemplatesFlow.showCreateEditorSheet(page))
        }

        function test_theEditorIsReadyAtOnceAndTheDescriptionStopsAt80() {
            openEditor()
            const submit = one("configuratorTemplateSubmitButton")
            verify(submit.enabled)
            compare(one("templateDimensionA").valueText, "3 Modules (3.24 m)")
            const field = one("configuratorTemplateDescriptionField")
            field.inputItem.forceActiveFocus()
            for (let i = 0; i < 85; ++i)
                keyClick(Qt.Key_X)
            compare(field.text.length, 80)
        }

        function test_aDuplicateKeepsTheSheetOpenWithTheText() {
            openEditor()
            const createsBefore = ConfiguratorTemplatesTestDriver.creates()
            ConfiguratorTemplatesTestDriver.setCreateFailure("duplicate")
            const field = one("configuratorTemplateDescriptionField")
            field.inputItem.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            const typed = field.text
            compare(typed.toLowerCase(), "ab")
            mouseClick(one("configuratorTemplateSubmitButton"))
            // The dialog belongs to the sheet that asked for it.
            const editor = one("configuratorTemplateEditor")
            let dialog = null
            tryVerify(() => (dialog = findChild(editor, "configuratorTemplateFailureDialog")) !== null && dialog.opened)
            compare(dialog.message, "A template with the same dimensions already exists.")
            compare(ConfiguratorTemplatesTestDriver.creates(), createsBefore + 1)
            verify(one("configuratorTemplateSubmitButton").loading)
            verify(!one("configuratorTemplateCancelButton").enabled)
            mouseClick(findChild(dialog, "configuratorTemplateFailureClose"))
            tryVerify(() => findChild(editor, "configuratorTemplateFailureDialog") === null)
            compare(test.endedWith, "open")
            compare(field.text, typed)
            tryVerify(() => one("configuratorTemplateSubmitButton").enabled)

            // Stored: the sheet closes with true.
            ConfiguratorTemplatesTestDriver.setCreateFailure("")
            mouseClick(one("configuratorTemplateSubmitButton"))
            tryCompare(test, "endedWith", true)
        }
    }
}
