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

    function isSelectable(key) {
        return key >= firstKey && key <= lastKey
    }
    function choose(key) {
        if (isSelectable(key))
            selectedKey = key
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

    AssemblyKitCalendar {
        Layout.fillWidth: true
        isDark: sheet.isDark
        firstKey: sheet.firstKey
        lastKey: sheet.lastKey
        todayKey: sheet.todayKey
        selectedKeys: [sheet.selectedKey]
        shownMonthKey: monthKeyOf(sheet.initialKey)
        // Tapping the chosen day again changes nothing.
        canTap: (key, selected) => selected.indexOf(key) < 0
        onTapped: (key) => sheet.choose(key)
    }
}
