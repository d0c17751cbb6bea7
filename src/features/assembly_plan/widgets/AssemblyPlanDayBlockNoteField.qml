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
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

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

            // A small chip: the accent fill while chosen, the kit outline otherwise, one height for both.
            delegate: Rectangle {
                id: preset

                required property string modelData
                readonly property string presetText: LabelTranslation.translate(modelData)
                readonly property bool chosen: field.text.trim() === presetText

                objectName: "assemblyPlanDayBlockPreset_" + modelData
                implicitWidth: Math.ceil(presetLabel.implicitWidth) + 24
                implicitHeight: 32
                radius: 10
                color: chosen ? field.kit.colors.primary : "transparent"
                border.width: chosen ? 0 : field.kit.borderWidth
                border.color: field.kit.colors.border
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: presetText
                Accessible.checkable: true
                Accessible.checked: chosen
                Accessible.onPressAction: field.report(presetText)
                Keys.onReturnPressed: field.report(presetText)
                Keys.onSpacePressed: field.report(presetText)

                AppFocusOutline {
                    isDark: field.isDark
                }
                AppItemRipple {
                    anchors.fill: parent
                    isDark: field.isDark
                }
                Text {
                    id: presetLabel
                    anchors.centerIn: parent
                    text: preset.presetText
                    textFormat: Text.PlainText
                    font.family: field.kit.typography.sm.family
                    font.pixelSize: 13
                    font.weight: preset.chosen ? Font.DemiBold : Font.Normal
                    color: preset.chosen ? field.kit.colors.primaryForeground : field.kit.colors.foreground
                }
                TapHandler { onTapped: field.report(preset.presetText) }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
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
