import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvalin

// The plan's month calendar over business days ("YYYY-MM-DD" keys): the month with its paging,
// the weekday row and the day grid. Selected days are drawn one by one; a day can be tapped
// only inside the bounds and where canTap (key, selectedKeys) allows it. Taps are reported,
// the owner changes selectedKeys.
ColumnLayout {
    id: calendar

    property bool isDark: AppSettings.isDark
    property string firstKey: "2000-01-01"
    property string lastKey: "2100-01-01"
    property string todayKey
    property var selectedKeys: []
    // function(key, selectedKeys) -> bool; every day inside the bounds when not given.
    property var canTap: null
    // First day of the month shown.
    property string shownMonthKey: firstKey.substring(0, 8) + "01"
    // objectName prefixes of the controls and the days.
    property string controlPrefix: "assemblyKitDatePicker"
    property string dayPrefix: "assemblyKitDay_"

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property int shownYear: parseInt(shownMonthKey.substring(0, 4))
    readonly property int shownMonth: parseInt(shownMonthKey.substring(5, 7)) - 1
    readonly property bool canGoBack: shownMonthKey > firstKey.substring(0, 8) + "01"
    readonly property bool canGoForward: shownMonthKey < lastKey.substring(0, 8) + "01"

    signal tapped(string key)

    function keyOf(year, month, day) {
        return String(year).padStart(4, "0") + "-" + String(month + 1).padStart(2, "0") + "-" + String(day).padStart(2, "0")
    }
    function monthKeyOf(key) {
        return key.length >= 7 ? key.substring(0, 8) + "01" : firstKey.substring(0, 8) + "01"
    }
    function isTappable(key, selected) {
        if (key < firstKey || key > lastKey)
            return false
        return typeof canTap === "function" ? canTap(key, selected) : true
    }
    function showMonth(delta) {
        shownMonthKey = AssemblyKitDatePicker.addMonthsToKey(shownMonthKey, delta)
    }

    spacing: 0

    Item {
        Layout.fillWidth: true
        implicitHeight: 40

        AppKitButton {
            objectName: calendar.controlPrefix + "Previous"
            kind: AppButtonStyles.Outline
            isDark: calendar.isDark
            controlHeight: 36
            width: 44
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            iconGlyph: AppIcons.chevronLeft
            enabled: calendar.canGoBack
            pressAction: () => calendar.showMonth(-1)
            Accessible.name: "previous month"
        }
        Text {
            objectName: calendar.controlPrefix + "Month"
            anchors.centerIn: parent
            text: AssemblyKitDatePicker.monthTitle(calendar.shownMonthKey, AppSettings.locale)
            font.family: calendar.kit.typography.sm.family
            font.pixelSize: 15
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            color: calendar.kit.colors.foreground
        }
        AppKitButton {
            objectName: calendar.controlPrefix + "Next"
            kind: AppButtonStyles.Outline
            isDark: calendar.isDark
            controlHeight: 36
            width: 44
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconGlyph: AppIcons.chevronRight
            enabled: calendar.canGoForward
            pressAction: () => calendar.showMonth(1)
            Accessible.name: "next month"
        }
    }
    DayOfWeekRow {
        objectName: calendar.controlPrefix + "Weekdays"
        Layout.fillWidth: true
        Layout.topMargin: 8
        locale: AssemblyKitDatePicker.calendarLocale(AppSettings.locale)
        delegate: Text {
            required property string shortName
            text: shortName
            horizontalAlignment: Text.AlignHCenter
            font.family: calendar.kit.typography.sm.family
            font.pixelSize: 12
            color: calendar.kit.colors.mutedForeground
        }
    }
    MonthGrid {
        id: grid
        objectName: calendar.controlPrefix + "Grid"
        Layout.fillWidth: true
        implicitHeight: 6 * 40
        month: calendar.shownMonth
        year: calendar.shownYear
        locale: AssemblyKitDatePicker.calendarLocale(AppSettings.locale)
        spacing: 0

        delegate: Item {
            id: cell

            required property int day
            required property int month
            required property int year
            readonly property string key: calendar.keyOf(year, month, day)
            readonly property bool inMonth: month === grid.month
            readonly property bool selected: inMonth && calendar.selectedKeys.indexOf(key) >= 0
            readonly property bool selectable: inMonth && key >= calendar.firstKey && key <= calendar.lastKey
            readonly property bool tappable: inMonth && calendar.isTappable(key, calendar.selectedKeys)
            readonly property bool today: inMonth && key === calendar.todayKey

            objectName: inMonth ? calendar.dayPrefix + key : ""
            implicitHeight: 40
            Accessible.role: Accessible.Button
            Accessible.name: key
            Accessible.selected: selected

            Rectangle {
                anchors.centerIn: parent
                width: 36
                height: 36
                radius: 18
                visible: cell.selected || cell.today
                color: cell.selected ? calendar.kit.colors.primary : "transparent"
                border.width: cell.today && !cell.selected ? 1 : 0
                border.color: calendar.kit.colors.primary
            }
            Text {
                anchors.centerIn: parent
                text: cell.day
                // Days of the neighbouring months fill the weeks, faint and inert.
                font.family: calendar.kit.typography.sm.family
                font.pixelSize: 14
                font.weight: cell.selected ? Font.DemiBold : Font.Normal
                color: cell.selected ? calendar.kit.colors.primaryForeground
                                     : cell.selectable ? calendar.kit.colors.foreground : calendar.kit.colors.mutedForeground
                // A day that a tap would not change (a 15th, say) looks inert too.
                opacity: !cell.inMonth ? 0.25 : !cell.selectable || (!cell.tappable && !cell.selected) ? 0.4 : 1
            }
            TapHandler {
                enabled: cell.tappable
                onTapped: calendar.tapped(cell.key)
            }
        }
    }
}
