import QtQuick
import Quorvalin

// The reason of a day block: seven preset reasons, then the note field. A preset is highlighted
// while the trimmed note equals its text in the shown language; a tap writes that text into the
// note. Every change of the note reaches changeAction(text).
Column {
    id: field

    property bool isDark: false
    property string text
    property string label
    // function(text)
    property var changeAction: null

    readonly property var presetKeys: ["assembly_plan_day_block_note_holiday", "assembly_plan_day_block_note_crew_unavailable",
        "assembly_plan_day_block_note_training_meeting", "assembly_plan_day_block_note_maintenance_service",
        "assembly_plan_day_block_note_no_logistics", "assembly_plan_day_block_note_weather",
        "assembly_plan_day_block_note_material_delay"]

    function report(text) {
        if (typeof changeAction === "function")
            changeAction(text)
    }

    objectName: "assemblyPlanDayBlockNoteField"
    spacing: 12

    Flow {
        width: field.width
        spacing: 8

        Repeater {
            model: field.presetKeys

            delegate: AppKitButton {
                required property string modelData
                readonly property string presetText: LabelTranslation.translate(modelData)
                readonly property bool chosen: field.text.trim() === presetText

                objectName: "assemblyPlanDayBlockPreset_" + modelData
                kind: chosen ? AppButtonStyles.Primary : AppButtonStyles.Outline
                isDark: field.isDark
                controlHeight: 32
                flexibleLabel: false
                text: presetText
                Accessible.checked: chosen
                pressAction: () => field.report(presetText)
            }
        }
    }
    AppLabeledTextField {
        objectName: "assemblyPlanDayBlockNote"
        width: field.width
        isDark: field.isDark
        label: field.label
        text: field.text
        textCapitalization: AppInputKeyboard.Sentences
        onChanged: (text) => field.report(text)
    }
}
