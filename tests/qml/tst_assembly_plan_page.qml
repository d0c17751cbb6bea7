import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 390
    height: 844

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: pageComponent
        AssemblyPlanPage {}
    }
    Component {
        id: toggleComponent
        AssemblyPlanMosaroPeriodToggle { width: 300 }
    }
    Component {
        id: cellComponent
        AssemblyPlanMosaroMonthCell { width: 50; height: 48 }
    }
    Component {
        id: dayBlockComponent
        AssemblyPlanMosaroDayBlockCard { width: 300; banner: "Day Closed · Weather conditions" }
    }
    Component {
        id: agendaComponent
        AssemblyPlanMosaroDayAgenda { width: 360 }
    }

    TestCase {
        id: testCase
        name: "AssemblyPlanPage"
        when: windowShown

        property var page: null

        function initTestCase() {
            AssemblyPlanPageTestDriver.setNow("2026-03-31T09:00:00Z")
            AssemblyPlanPageTestDriver.signIn(true)
            AppSettings.locale = Qt.locale("en")
        }

        function cleanup() {
            AssemblyPlanPageTestDriver.setSaving(false)
            if (page) {
                stack.pop(null, StackView.Immediate)
                page = null
            }
        }

        function openPage(options) {
            page = stack.push(pageComponent, {}, StackView.Immediate)
            wait(0)
            if (options)
                AssemblyPlanPageTestDriver.present(page.pageState, options)
            waitForRendering(page)
            return page
        }

        // Every item under the root with the object name, in tree order.
        function findChildren(item, name) {
            const found = []
            const visit = node => {
                if (!node)
                    return
                if (node.objectName === name)
                    found.push(node)
                const kids = node.children
                for (let i = 0; i < kids.length; ++i)
                    visit(kids[i])
                if (node.contentItem && node.contentItem !== node && node.contentItem.parent !== node)
                    visit(node.contentItem)
            }
            visit(item)
            return found
        }

        function settled(item) {
            tryVerify(() => !stack.busy)
            waitForRendering(item)
        }

        function test_toggleReportsEachTypeAlsoWhenShown_data() {
            return [
                { tag: "week shown, week tapped", shown: 0, segment: 0, reported: 0 },
                { tag: "week shown, month tapped", shown: 0, segment: 1, reported: 1 },
                { tag: "month shown, month tapped", shown: 1, segment: 1, reported: 1 },
                { tag: "month shown, week tapped", shown: 1, segment: 0, reported: 0 }
            ]
        }
        function test_toggleReportsEachTypeAlsoWhenShown(data) {
            const reported = []
            const toggle = createTemporaryObject(toggleComponent, root, { periodType: data.shown, typeAction: type => reported.push(type) })
            waitForRendering(toggle)
            const segments = findChildren(toggle, "choiceSegment")
            compare(segments.length, 2)
            verify(segments[data.shown].selected)
            mouseClick(segments[data.segment])
            compare(reported, [data.reported])
        }

        function test_cellOutsideTheMonthIsBlankAndTakesNoTap() {
            let taps = 0
            const outside = createTemporaryObject(cellComponent, root, {
                cellData: { dateKey: "2026-03-30", inMonth: false, dayLabel: "", count: 0 }, tapAction: () => ++taps })
            waitForRendering(outside)
            verify(!findChild(outside, "cellFace").visible)
            mouseClick(outside)
            compare(taps, 0)
        }

        function test_cellShowsItsDayCountAndRolesAndReportsTaps() {
            let taps = 0
            const cell = createTemporaryObject(cellComponent, root, {
                cellData: { dateKey: "2026-04-02", inMonth: true, dayLabel: "2", count: 2, fillRole: "accent", dayRole: "onAccent",
                            countRole: "onAccent", borderRole: "" }, tapAction: () => ++taps })
            waitForRendering(cell)
            const face = findChild(cell, "cellFace")
            verify(face.visible)
            compare(face.color, MosaroColorTokens.resolve(false).accent)
            compare(face.border.width, 0)
            compare(findChild(cell, "cellDay").text, "2")
            compare(findChild(cell, "cellDay").color, MosaroColorTokens.resolve(false).onAccent)
            compare(findChild(cell, "cellCount").text, "2")
            mouseClick(cell)
            compare(taps, 1)
        }

        function test_dayBlockCardReactsOnlyWithAnAction() {
            let taps = 0
            const inert = createTemporaryObject(dayBlockComponent, root, { y: 0 })
            const tappable = createTemporaryObject(dayBlockComponent, root, { y: 100, tapAction: () => ++taps })
            waitForRendering(tappable)
            mouseClick(inert)
            compare(taps, 0)
            mouseClick(tappable)
            compare(taps, 1)
            compare(findChild(tappable, "dayBlockBanner").color, MosaroColorTokens.resolve(false).closedDay)
        }

        function test_agendaOffersAddAndTheClosedDayOnlyToWriters_data() {
            return [{ tag: "writer", canWrite: true }, { tag: "reader", canWrite: false }]
        }
        function test_agendaOffersAddAndTheClosedDayOnlyToWriters(data) {
            const agenda = createTemporaryObject(agendaComponent, root, {
                canWrite: data.canWrite,
                agendaData: { dateKey: "2026-04-06", title: "6 April Mon", countText: "1 Assemblies", hasDayBlock: true,
                              dayBlockId: "r-b", dayBlockBanner: "Day Closed",
                              entries: [{ kind: "reservation", id: "r-1", title: "Reservation", lines: [], detailLines: ["Kuzey"],
                                          delivered: false }] } })
            waitForRendering(agenda)
            compare(findChild(agenda, "agendaAddButton").visible, data.canWrite)
            compare(findChild(agenda, "assemblyDayBlockCard").hasAction, data.canWrite)
            // Readers still open reservations (the actions decide what they see).
            verify(findChild(agenda, "assemblyReservationCard_r-1").hasAction)
        }

        function test_aprilOnThe31stOfMarchHatchesItsFirstRow() {
            openPage({ type: "month", day: "2026-04-01" })
            const state = page.pageState
            tryCompare(state, "monthRowCount", 5)
            compare(state.monthCells.length, 35)
            compare(state.monthCells[0].dateKey, "2026-03-30")
            compare(state.monthCells[0].inMonth, false)
            compare(state.monthCells[34].dateKey, "2026-05-03")
            compare(state.currentWeekRow, 0)
            settled(page)
            const hatches = findChildren(page, "weekHatch").filter(hatch => hatch.parent.visible)
            compare(hatches.length, 5)
            for (let i = 0; i < hatches.length; ++i)
                compare(hatches[i].visible, i === 0, "row " + i)
            // Today's own cell there is an empty leading day.
            verify(!findChild(findChild(page, "assemblyMonthCell_2026-03-31"), "cellFace").visible)
        }

        function test_mayOnThe31stOfMarchMarksNoRow() {
            openPage({ type: "month", day: "2026-05-01" })
            tryCompare(page.pageState, "currentWeekRow", -1)
            settled(page)
            const hatches = findChildren(page, "weekHatch").filter(hatch => hatch.parent.visible)
            verify(hatches.length >= 5)
            for (let i = 0; i < hatches.length; ++i)
                verify(!hatches[i].visible)
        }

        // Going back to the same week keeps its day sections and cards: a step makes nothing
        // it already has, and the month's hidden week places never show.
        function test_weekShownAgainAfterAMonthKeepsItsSections() {
            openPage({ type: "week" })
            settled(page)
            const agenda = findChild(page, "assemblyDayAgenda_2026-03-31")
            verify(agenda !== null && agenda.visible)
            const card = findChild(agenda, "assemblyOrderCard_o-3")
            verify(card !== null)
            AssemblyPlanPageTestDriver.present(page.pageState, { type: "month" })
            settled(page)
            verify(!agenda.visible || !agenda.parent.parent.visible)
            compare(findChildren(page, "assemblyDayAgenda_2026-03-30").length, 0)
            AssemblyPlanPageTestDriver.present(page.pageState, { type: "week" })
            settled(page)
            compare(findChild(page, "assemblyDayAgenda_2026-03-31"), agenda)
            compare(findChild(agenda, "assemblyOrderCard_o-3"), card)
            verify(agenda.parent.parent.visible)
        }

        function test_toggleAndNavigationGoToTheController() {
            openPage()
            settled(page)
            tryCompare(AssemblyPlanController, "periodType", 1)
            const marchKey = AssemblyPlanController.activePeriodKey
            compare(marchKey, "2026-03")
            const segments = findChildren(page, "choiceSegment")
            mouseClick(segments[0])
            tryCompare(AssemblyPlanController, "periodType", 0)
            settled(page)
            const weekKey = AssemblyPlanController.activePeriodKey
            mouseClick(findChild(findChild(page, "assemblyPlanWeekNavCard"), "periodNavNext"))
            tryVerify(() => AssemblyPlanController.activePeriodKey !== weekKey)
            mouseClick(findChildren(page, "choiceSegment")[1])
            tryCompare(AssemblyPlanController, "periodType", 1)
            settled(page)
            mouseClick(findChild(findChild(page, "assemblyPlanMonthGrid"), "periodNavNext"))
            tryCompare(AssemblyPlanController, "activePeriodKey", "2026-04")
            const thisMonth = findChild(page, "assemblyPlanCurrentPeriod_" + LabelTranslation.translate("assembly_plan_go_to_this_month"))
            tryVerify(() => thisMonth.enabled && thisMonth.opacity === 1)
            mouseClick(thisMonth)
            tryCompare(AssemblyPlanController, "activePeriodKey", "2026-03")
            // At the current period the button stays in the bar, invisible and inert.
            tryVerify(() => !thisMonth.enabled && thisMonth.opacity === 0)
        }

        function test_savingBlocksEveryTap() {
            openPage()
            tryCompare(AssemblyPlanController, "activePeriodKey", "2026-03")
            AssemblyPlanPageTestDriver.present(page.pageState, { type: "month" })
            tryVerify(() => findChild(page, "assemblyMonthCell_2026-03-10") !== null)
            settled(page)
            const selected = AssemblyPlanController.selectedDateKey
            AssemblyPlanPageTestDriver.setSaving(true)
            tryVerify(() => findChild(page, "assemblyPlanSavingShield").visible)
            mouseClick(findChild(page, "assemblyMonthCell_2026-03-10"))
            mouseClick(findChildren(page, "choiceSegment")[0])
            mouseClick(findChild(findChild(page, "assemblyPlanMonthGrid"), "periodNavNext"))
            mouseClick(findChild(page, "agendaAddButton"))
            const card = findChild(page, "assemblyOrderCard_o-3")
            verify(card !== null)
            mouseClick(card)
            wait(50)
            compare(AssemblyPlanController.selectedDateKey, selected)
            compare(AssemblyPlanController.periodType, 1)
            compare(AssemblyPlanController.activePeriodKey, "2026-03")
            // Taps work again once the save ends.
            AssemblyPlanPageTestDriver.setSaving(false)
            tryVerify(() => !findChild(page, "assemblyPlanSavingShield").visible)
            mouseClick(findChildren(page, "choiceSegment")[0])
            tryCompare(AssemblyPlanController, "periodType", 0)
            AssemblyPlanController.setPeriodTypeValue(1)
        }
    }
}
