import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The plan page's taps through the real dialogs, form and controller down to fake stores, and
// the stores' next lists back on the page. A manager on Tuesday 10 March 2026, wide window: the
// day pane shows that day's agenda.
Item {
    id: root
    width: 1280
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: pageComponent
        AssemblyPlanPage {}
    }

    TestCase {
        id: testCase
        name: "AssemblyPlanFlows"
        when: windowShown

        readonly property string day: "2026-03-10"
        // Dialog buttons by their AssemblyPlanAction numbers.
        readonly property int clearDate: 3
        readonly property int deleteAction: 7
        readonly property int cancelAction: 8
        // Reservation form entry types.
        readonly property int assignmentType: 0
        readonly property int placeholderType: 1

        property var page: null

        function initTestCase() {
            AssemblyPlanPageTestDriver.setNow("2026-03-10T09:00:00Z")
            AssemblyPlanPageTestDriver.signIn(true)
            AssemblyPlanFlowsTestDriver.install()
            AppSettings.locale = Qt.locale("en")
        }

        function init() {
            NavigationService.navigator = root
            AssemblyPlanFlowsTestDriver.reset()
            page = stack.push(pageComponent, {}, StackView.Immediate)
            tryVerify(() => !stack.busy)
            AssemblyPlanFlowsTestDriver.deliverDay(day)
            awaitOne("assemblyReservationCard_r-1")
            awaitOne("assemblyOrderCard_o-1")
            waitForRendering(page)
        }

        function cleanup() {
            AssemblyPlanFlowsTestDriver.releaseReservationWrites()
            tryCompare(AssemblyPlanController, "isSaving", false)
            // A failed case may leave a panel open: Escape dismisses it.
            for (let i = 0; i < 3 && openPanels().length > 0; ++i) {
                keyClick(Qt.Key_Escape)
                tryVerify(() => !stack.busy)
            }
            stack.pop(null, StackView.Immediate)
            page = null
            NavigationService.navigator = null
        }

        // Shown items of that name anywhere in the window, the panels' overlay included.
        function shown(name) {
            const found = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (!child.visible)
                        continue
                    if (child.objectName === name)
                        found.push(child)
                    walk(child)
                }
            }
            walk(root.Window.window.contentItem)
            return found
        }
        function awaitOne(name) {
            tryVerify(() => shown(name).length === 1, 5000, name)
            return shown(name)[0]
        }
        function openPanels() {
            return shown("assemblyPlanActionsDialogBody").concat(shown("assemblyKitActionButtonColumn"),
                                                                 shown("assemblyPlanReservationForm"))
        }
        function awaitNoPanel() {
            tryVerify(() => openPanels().length === 0, 5000, "no panel open")
        }
        // The item once its panel (if any) has finished opening and laid out: taps during the
        // opening transition land beside it.
        function awaitSettled(name) {
            const item = awaitOne(name)
            for (let node = item; node; node = node.parent) {
                if (node.popup !== undefined && node.finished !== undefined) {
                    tryCompare(node.popup, "opened", true)
                    tryVerify(() => !pendingPolish(node))
                    break
                }
            }
            waitForRendering(item)
            return item
        }
        function pendingPolish(item) {
            if (isPolishScheduled(item))
                return true
            for (let i = 0; i < item.children.length; ++i)
                if (pendingPolish(item.children[i]))
                    return true
            return false
        }
        function tap(name) {
            mouseClick(awaitSettled(name))
        }
        function type(field, text) {
            field.inputItem.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function agenda() {
            return awaitOne("assemblyDayAgenda_" + day)
        }
        function cardsOfTheDay(prefix) {
            const found = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.visible && child.objectName.startsWith(prefix))
                        found.push(child.objectName)
                    walk(child)
                }
            }
            walk(agenda())
            return found
        }

        function test_deletingAPlaceholderReachesTheStoreAndItsCardLeavesWithTheNextList() {
            tap("assemblyReservationCard_r-1")
            tap("assemblyPlanAction_" + deleteAction)
            tryVerify(() => AssemblyPlanFlowsTestDriver.deletedReservationIds().length === 1)
            compare(AssemblyPlanFlowsTestDriver.deletedReservationIds(), ["r-1"])
            awaitNoPanel()

            AssemblyPlanFlowsTestDriver.deliverReservationWrites()
            tryVerify(() => shown("assemblyReservationCard_r-1").length === 0)
            compare(cardsOfTheDay("assemblyOrderCard_"), ["assemblyOrderCard_o-1"])
            compare(AssemblyPlanFlowsTestDriver.savedReservations(), [])
        }

        function test_aPlaceholderAddedOnTheDayIsSavedOnceAndShowsWithTheNextList() {
            mouseClick(findChild(agenda(), "agendaAddButton"))
            awaitSettled("assemblyPlanReservationForm")
            verify(awaitOne("assemblyPlanFormType_" + assignmentType).selected)
            verify(!awaitOne("assemblyPlanFormType_" + placeholderType).selected)
            compare(shown("assemblyPlanReservationFormSave").length, 0)

            tap("assemblyPlanFormType_" + placeholderType)
            tryVerify(() => shown("assemblyPlanFormType_" + placeholderType)[0].selected)
            type(awaitOne("assemblyPlanReservationFormCompany"), "Delta Yapi")
            tap("assemblyPlanReservationFormSave")
            tryVerify(() => AssemblyPlanFlowsTestDriver.savedReservations().length > 0)
            awaitNoPanel()
            tryCompare(AssemblyPlanController, "isSaving", false)
            const saved = AssemblyPlanFlowsTestDriver.savedReservations()
            compare(saved.length, 1)
            compare(saved[0].type, "placeholder")
            compare(saved[0].customerName, "Delta Yapi")
            compare(saved[0].date, day)
            compare(saved[0].days, [])
            verify(!("orderId" in saved[0]))
            compare(AssemblyPlanFlowsTestDriver.deletedReservationIds(), [])

            AssemblyPlanFlowsTestDriver.deliverReservationWrites()
            const name = "assemblyReservationCard_" + saved[0].id
            tryVerify(() => cardsOfTheDay(name).length === 1)
            const card = awaitOne(name)
            const texts = [card.entry.title].concat(card.entry.lines || [], card.entry.detailLines || [])
            verify(texts.some(text => String(text).indexOf("Delta Yapi") >= 0), JSON.stringify(texts))
            compare(cardsOfTheDay("assemblyReservationCard_").length, 2)
        }

        function test_clearingAnOrdersDateClosesTheDialogAndTheOrderLeavesTheDay() {
            tap("assemblyOrderCard_o-1")
            tap("assemblyPlanAction_" + clearDate)
            tryVerify(() => AssemblyPlanFlowsTestDriver.clearedOrderIds().length === 1)
            compare(AssemblyPlanFlowsTestDriver.clearedOrderIds(), ["o-1"])
            awaitNoPanel()
            tryVerify(() => shown("assemblyOrderCard_o-1").length === 0)
            compare(cardsOfTheDay("assemblyReservationCard_"), ["assemblyReservationCard_r-1"])
            compare(AssemblyPlanFlowsTestDriver.deletedReservationIds(), [])
        }

        function test_whileTheControllerSavesATapOnACardOpensNothing() {
            AssemblyPlanFlowsTestDriver.holdReservationWrites()
            tap("assemblyReservationCard_r-1")
            tap("assemblyPlanAction_" + deleteAction)
            tryCompare(AssemblyPlanController, "isSaving", true)
            awaitNoPanel()
            compare(AssemblyPlanFlowsTestDriver.deletedReservationIds(), [])

            mouseClick(awaitOne("assemblyOrderCard_o-1"))
            mouseClick(awaitOne("assemblyReservationCard_r-1"))
            mouseClick(findChild(agenda(), "agendaAddButton"))
            wait(100)
            compare(openPanels().length, 0)

            // The save ends: taps open the dialogs again.
            AssemblyPlanFlowsTestDriver.releaseReservationWrites()
            tryCompare(AssemblyPlanController, "isSaving", false)
            compare(AssemblyPlanFlowsTestDriver.deletedReservationIds(), ["r-1"])
            tap("assemblyOrderCard_o-1")
            tap("assemblyPlanAction_" + cancelAction)
            awaitNoPanel()
            compare(AssemblyPlanFlowsTestDriver.clearedOrderIds(), [])
        }
    }
}
