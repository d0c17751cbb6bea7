import QtQuick
import QtTest
import Quorvalin

Item {
    id: root

    width: 300
    height: 100

    Text {
        id: title
        text: AssemblyPlanDisplay.selectedDaySectionTitle(AppSettings.locale.name, "2026-03-12")
    }

    TestCase {
        name: "AssemblyPlanDisplay"

        function test_textsReachQml() {
            const weekdays = AssemblyPlanDisplay.weekdayHeaderLabels(AppSettings.locale.name)
            compare(weekdays.length, 7)
            compare(title.text, "12 " + LabelTranslation.translate("reporting_month_march") + " " + weekdays[3])
            compare(AssemblyPlanDisplay.dayOfMonthLabel("2026-03-07"), "7")
            compare(AssemblyPlanDisplay.headerCountLabel(AppSettings.locale.name, 0), "")
            verify(AssemblyPlanDisplay.isWeekendDateKey("2026-03-08"))
            compare(AssemblyPlanDisplay.selectedDaySectionTitle(AppSettings.locale.name, "not a day"), "")
        }

        function test_bindingsFollowTheLanguage() {
            const before = AppSettings.locale
            AppSettings.locale = Qt.locale("de_DE")
            tryCompare(title, "text", "12 März Do")
            AppSettings.locale = Qt.locale("tr_TR")
            tryCompare(title, "text", "12 Mart Per")
            AppSettings.locale = before
        }

        function test_cellColoursComeFromTheTokenSet() {
            const tokens = MosaroColorTokens.resolve(true)
            const selected = AssemblyPlanMonthCellStyle.colors(true, true, false, false, false, true, false)
            verify(Qt.colorEqual(selected.fill, tokens.accent))
            verify(Qt.colorEqual(selected.dayNumber, tokens.onAccent))
            verify(Qt.colorEqual(selected.border, tokens.onAccent))
            verify(selected.hasBorder)
            const closed = AssemblyPlanMonthCellStyle.colors(true, false, true, false, false, false, false)
            verify(Qt.colorEqual(closed.fill, tokens.closedDayFill))
            verify(Qt.colorEqual(closed.border, tokens.closedDay))
            verify(Qt.colorEqual(AssemblyPlanMonthCellStyle.tokenColor(false, "hatch"), MosaroColorTokens.resolve(false).hatch))
        }
    }
}
