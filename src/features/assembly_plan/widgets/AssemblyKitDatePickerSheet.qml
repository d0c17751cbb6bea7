import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvalin

// One business day on a month calendar. Days are keys "YYYY-MM-DD"; days outside the bounds
// cannot be chosen, tapping the chosen day keeps it, and Confirm closes the sheet with the
// chosen key. Cancel closes it without a result.
AssemblyKitSheetScaffold {
    id: sheet

    property bool isDark: AppSettings.isDark
    property string initialKey
    property string firstKey: "2000-01-01"
    property string lastKey: "2100-01-01"
    property string todayKey
    property string selectedKey: initialKey
    // First day of the month shown.
    property string shownMonthKey: initialKey.length >= 7 ? initialKey.substring(0, 8) + "01" : firstKey

    readonly property var sheetKit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property int shownYear: parseInt(shownMonthKey.substring(0, 4))
    readonly property int shownMonth: parseInt(shownMonthKey.substring(5, 7)) - 1
    readonly property bool canGoBack: shownMonthKey > firstKey.substring(0, 8) + "01"
    readonly property bool canGoForward: shownMonthKey < lastKey.substring(0, 8) + "01"

    function keyOf(year, month, day) {
        return String(year).padStart(4, "0") + "-" + String(month + 1).padStart(2, "0") + "-" + String(day).padStart(2, "0")
    }
    function isSelectable(key) {
        return key >= firstKey && key <= lastKey
    }
    function choose(key) {
        if (isSelectable(key))
            selectedKey = key
    }
    function showMonth(delta) {
        shownMonthKey = AssemblyKitDatePicker.addMonthsToKey(shownMonthKey, delta)
    }

    objectName: "assemblyKitDatePickerSheet"
    actions: [
        AppPrimaryButton {
            objectName: "assemblyKitDatePickerConfirm"
            isDark: sheet.isDark
            iconGlyph: AppIcons.check
            text: LabelTranslation.translateTitleCase("confirm")
            pressAction: () => AppPopupRoute.pop(sheet, sheet.selectedKey)
        },
        AppSecondaryButton {
            objectName: "assemblyKitDatePickerCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translateTitleCase("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]

    Item {
        Layout.fillWidth: true
        implicitHeight: 40

        AppKitButton {
            objectName: "assemblyKitDatePickerPrevious"
            kind: AppButtonStyles.Outline
            isDark: sheet.isDark
            controlHeight: 36
            width: 44
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            iconGlyph: AppIcons.chevronLeft
            enabled: sheet.canGoBack
            pressAction: () => sheet.showMonth(-1)
            Accessible.name: "previous month"
        }
        Text {
            objectName: "assemblyKitDatePickerMonth"
            anchors.centerIn: parent
            text: AssemblyKitDatePicker.monthTitle(sheet.shownMonthKey, AppSettings.locale)
            font.family: sheet.sheetKit.typography.sm.family
            font.pixelSize: 15
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            color: sheet.sheetKit.colors.foreground
        }
        AppKitButton {
            objectName: "assemblyKitDatePickerNext"
            kind: AppButtonStyles.Outline
            isDark: sheet.isDark
            controlHeight: 36
            width: 44
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconGlyph: AppIcons.chevronRight
            enabled: sheet.canGoForward
            pressAction: () => sheet.showMonth(1)
            Accessible.name: "next month"
        }
    }
    DayOfWeekRow {
        objectName: "assemblyKitDatePickerWeekdays"
        Layout.fillWidth: true
        Layout.topMargin: 8
        locale: AppSettings.locale
        delegate: Text {
            required property string shortName
            text: shortName
            horizontalAlignment: Text.AlignHCenter
            font.family: sheet.sheetKit.typography.sm.family
            font.pixelSize: 12
            color: sheet.sheetKit.colors.mutedForeground
        }
    }
    MonthGrid {
        id: grid
        objectName: "assemblyKitDatePickerGrid"
        Layout.fillWidth: true
        implicitHeight: 6 * 40
        month: sheet.shownMonth
        year: sheet.shownYear
        locale: AppSettings.locale
        spacing: 0

        delegate: Item {
            id: cell

            required property int day
            required property int month
            required property int year
            readonly property string key: sheet.keyOf(year, month, day)
            readonly property bool inMonth: month === grid.month
            readonly property bool selectable: inMonth && sheet.isSelectable(key)
            readonly property bool selected: inMonth && key === sheet.selectedKey
            readonly property bool today: inMonth && key === sheet.todayKey

            objectName: inMonth ? "assemblyKitDay_" + key : ""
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
                color: cell.selected ? sheet.sheetKit.colors.primary : "transparent"
                border.width: cell.today && !cell.selected ? 1 : 0
                border.color: sheet.sheetKit.colors.primary
            }
            Text {
                anchors.centerIn: parent
                text: cell.day
                visible: cell.inMonth
                font.family: sheet.sheetKit.typography.sm.family
                font.pixelSize: 14
                font.weight: cell.selected ? Font.DemiBold : Font.Normal
                color: cell.selected ? sheet.sheetKit.colors.primaryForeground
                                     : cell.selectable ? sheet.sheetKit.colors.foreground : sheet.sheetKit.colors.mutedForeground
                opacity: cell.selectable ? 1 : 0.4
            }
            TapHandler {
                enabled: cell.selectable
                onTapped: sheet.choose(cell.key)
            }
        }
    }
}
