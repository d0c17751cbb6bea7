import QtQuick
import QtQuick.Layouts
import Quorvalin

// The reservation form: the entry type, the days and, by type, the orders without a date (a tap
// gives the order the days), the company, tank details and note of a placeholder, or the reason
// of a day block. Save closes the sheet with the form's result, Cancel with nothing.
AssemblyKitSheetScaffold {
    id: sheet

    // An AssemblyPlanReservationFormState.
    property QtObject form: null
    property bool isDark: AppSettings.isDark
    // AssemblyPlanOrderRows.unscheduledRows.
    property var orderRows: []
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property int entryType: form ? form.entryType : 0
    readonly property var dayKeys: form ? form.occupiedDateKeys : []

    objectName: "assemblyPlanReservationForm"
    title: LabelTranslation.translateTitleCase(form && form.isEditing ? "assembly_plan_edit_action" : "assembly_plan_add_reservation_action")
    actions: [
        AppPrimaryButton {
            objectName: "assemblyPlanReservationFormSave"
            visible: sheet.form !== null && sheet.form.showsSave
            isDark: sheet.isDark
            iconGlyph: AppIcons.save
            text: LabelTranslation.translateTitleCase("save")
            pressAction: () => {
                const result = sheet.form.saveResult()
                if (result !== undefined)
                    AppPopupRoute.pop(sheet, result)
            }
        },
        AppSecondaryButton {
            objectName: "assemblyPlanReservationFormCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translateTitleCase("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]

    Text {
        objectName: "assemblyPlanReservationFormTypeLabel"
        Layout.fillWidth: true
        text: LabelTranslation.translateTitleCase("assembly_plan_reservation_type_label")
        font.family: sheet.kit.typography.sm.family
        font.pixelSize: 13
        font.weight: Font.Medium
        font.capitalization: Font.MixedCase
        color: sheet.kit.colors.mutedForeground
    }
    AppKitItemGroup {
        objectName: "assemblyPlanReservationFormTypes"
        Layout.fillWidth: true
        Layout.topMargin: 6
        isDark: sheet.isDark
        framed: false

        Repeater {
            model: sheet.form ? sheet.form.entryTypeChoices : []

            delegate: OrderSheetChoiceRow {
                required property var modelData

                objectName: "assemblyPlanFormType_" + modelData.value
                width: parent ? parent.width : 0
                isDark: sheet.isDark
                label: LabelTranslation.translateTitleCase(modelData.labelKey)
                selected: sheet.entryType === modelData.value
                onChosen: sheet.form.entryType = modelData.value
            }
        }
    }
    Text {
        objectName: "assemblyPlanReservationFormDayCount"
        Layout.fillWidth: true
        Layout.topMargin: 16
        visible: sheet.dayKeys.length > 1
        text: LabelTranslation.translate("assembly_plan_occupancy_day_count").replace("{count}", String(sheet.dayKeys.length))
        font.family: sheet.kit.typography.sm.family
        font.pixelSize: 13
        color: sheet.kit.colors.mutedForeground
    }
    AppSecondaryButton {
        objectName: "assemblyPlanReservationFormDays"
        Layout.topMargin: sheet.dayKeys.length > 1 ? 6 : 16
        expand: true
        isDark: sheet.isDark
        text: LabelTranslation.translateTitleCase(sheet.dayKeys.length > 1 ? "assembly_plan_edit_days_action"
                                                                            : "assembly_plan_spread_across_days_action")
        pressAction: () => sheet.form.pickOccupiedDays(sheet)
    }
    AssemblyPlanUnscheduledOrdersList {
        objectName: "assemblyPlanReservationFormOrders"
        Layout.fillWidth: true
        Layout.topMargin: 16
        visible: sheet.entryType === 0
        isDark: sheet.isDark
        orders: sheet.orderRows
        onSelected: (orderId) => AppPopupRoute.pop(sheet, sheet.form.assignResult(orderId))
    }
    ColumnLayout {
        objectName: "assemblyPlanReservationFormPlaceholderFields"
        Layout.fillWidth: true
        Layout.topMargin: 16
        visible: sheet.entryType === 1
        spacing: 12

        AppLabeledTextField {
            objectName: "assemblyPlanReservationFormCompany"
            Layout.fillWidth: true
            isDark: sheet.isDark
            label: LabelTranslation.translateTitleCase("assembly_plan_reservation_company_label")
            text: sheet.form ? sheet.form.customerName : ""
            textCapitalization: AppInputKeyboard.Words
            onChanged: (text) => sheet.form.customerName = text
        }
        AppLabeledTextField {
            objectName: "assemblyPlanReservationFormTankInfo"
            Layout.fillWidth: true
            isDark: sheet.isDark
            label: LabelTranslation.translateTitleCase("assembly_plan_reservation_tank_info_label")
            text: sheet.form ? sheet.form.tankInfoText : ""
            textCapitalization: AppInputKeyboard.Words
            onChanged: (text) => sheet.form.tankInfoText = text
        }
        AppLabeledTextField {
            objectName: "assemblyPlanReservationFormNote"
            Layout.fillWidth: true
            isDark: sheet.isDark
            label: LabelTranslation.translateTitleCase("assembly_plan_reservation_note_label")
            text: sheet.form ? sheet.form.note : ""
            textCapitalization: AppInputKeyboard.Sentences
            onChanged: (text) => sheet.form.note = text
        }
    }
    AssemblyPlanDayBlockNoteField {
        Layout.fillWidth: true
        Layout.topMargin: 16
        visible: sheet.entryType === 2
        isDark: sheet.isDark
        label: LabelTranslation.translateTitleCase("assembly_plan_reservation_note_label")
        text: sheet.form ? sheet.form.note : ""
        changeAction: (text) => sheet.form.note = text
    }

    Component.onCompleted: {
        if (form)
            form.keepWith(sheet)
    }
}
