import QtQuick
import Quorvalin

// The order's production stages from the active run, the reset hint after a revision, and the
// button that completes the next stage when the user may.
Column {
    id: timeline

    property bool isDark: false
    property var steps: []
    property bool showsResetHint: false
    property string nextStageLabel
    property bool busy: false
    property var completeAction: null
    property var undoAction: null
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "orderDetailProductionTimeline"
    spacing: 12

    Text {
        objectName: "orderDetailResetHint"
        visible: timeline.showsResetHint
        width: timeline.width
        text: LabelTranslation.translate("order_revision_production_reset_hint")
        color: timeline.colors.warningText
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    MosaroListTile {
        width: timeline.width
        isDark: timeline.isDark
        leftPadding: 14
        topPadding: 14
        rightPadding: 14
        bottomPadding: 14
        Column {
            width: parent.width
            Repeater {
                model: timeline.steps
                delegate: OrderDetailMosaroProductionStepRow {
                    required property var modelData
                    required property int index
                    objectName: "orderDetailStep_" + index
                    width: parent.width
                    isDark: timeline.isDark
                    label: modelData.label
                    meta: modelData.meta
                    isCompleted: modelData.isCompleted
                    isCurrent: modelData.isCurrent
                    isLast: modelData.isLast
                    showsUndo: modelData.showsUndo
                    busy: timeline.busy
                    undoAction: timeline.undoAction
                }
            }
        }
    }
    Column {
        visible: timeline.nextStageLabel.length > 0
        width: timeline.width
        spacing: 8
        Text {
            width: parent.width
            text: LabelTranslation.translate("order_complete_next_stage_label")
            color: timeline.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
        }
        MosaroPrimaryButton {
            objectName: "orderDetailCompleteStage"
            width: parent.width
            isDark: timeline.isDark
            label: timeline.nextStageLabel
            busy: timeline.busy
            tapAction: timeline.busy ? null : timeline.completeAction
        }
    }
}
