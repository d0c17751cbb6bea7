import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvalin

// One to 14 business days on a month calendar, each drawn on its own. The last selected day
// cannot be removed and a 15th cannot be added (AssemblyPlanOccupancyPicker's rules). Confirm
// closes the sheet with the sorted keys, Cancel without a result.
AssemblyKitSheetScaffold {
    id: sheet

    property bool isDark: AppSettings.isDark
    property var initialKeys: []
    property string firstKey: "2000-01-01"
    property string lastKey: "2100-01-01"
    property string todayKey
    property var selectedKeys: initialKeys
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    objectName: "assemblyPlanOccupancyPickerSheet"
    actions: [
        AppPrimaryButton {
            objectName: "assemblyPlanOccupancyConfirm"
            isDark: sheet.isDark
            iconGlyph: AppIcons.check
            text: LabelTranslation.translateTitleCase("confirm")
            pressAction: sheet.selectedKeys.length > 0 ? () => AppPopupRoute.pop(sheet, sheet.selectedKeys) : null
        },
        AppSecondaryButton {
            objectName: "assemblyPlanOccupancyCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translateTitleCase("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]

    Text {
        objectName: "assemblyPlanOccupancyHint"
        Layout.fillWidth: true
        text: LabelTranslation.translate("assembly_plan_spread_days_hint").replace("{max}", "14")
        wrapMode: Text.WordWrap
        font.family: sheet.kit.typography.sm.family
        font.pixelSize: 13
        color: sheet.kit.colors.mutedForeground
    }
    Text {
        objectName: "assemblyPlanOccupancyCount"
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 8
        text: LabelTranslation.translate("assembly_plan_spread_days_count").replace("{count}", String(sheet.selectedKeys.length))
        wrapMode: Text.WordWrap
        font.family: sheet.kit.typography.sm.family
        font.pixelSize: sheet.kit.typography.sm.size
        font.weight: Font.DemiBold
        color: sheet.kit.colors.foreground
    }
    AssemblyKitCalendar {
        Layout.fillWidth: true
        isDark: sheet.isDark
        firstKey: sheet.firstKey
        lastKey: sheet.lastKey
        todayKey: sheet.todayKey
        selectedKeys: sheet.selectedKeys
        dayPrefix: "assemblyPlanOccupancyDay_"
        controlPrefix: "assemblyPlanOccupancy"
        shownMonthKey: monthKeyOf(sheet.initialKeys.length > 0 ? sheet.initialKeys[0] : sheet.todayKey)
        canTap: (key, selected) => AssemblyPlanOccupancyPicker.canTap(selected, key, sheet.firstKey, sheet.lastKey)
        onTapped: (key) => sheet.selectedKeys = AssemblyPlanOccupancyPicker.toggled(sheet.selectedKeys, key)
    }
}
