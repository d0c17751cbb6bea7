import QtQuick
import Quorvalin

// One production stage: a rounded square marker with the line down to the next stage, the
// stage's label and who completed it when, and on the last completed stage the compact undo.
Item {
    id: step

    property bool isDark: false
    property string label
    property string meta
    property bool isCurrent: false
    property bool isCompleted: false
    property bool isLast: false
    property bool showsUndo: false
    property bool busy: false
    property var undoAction: null
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitHeight: Math.max(texts.implicitHeight, 28) + (isLast ? 0 : 18)

    Rectangle {
        id: marker
        objectName: "stepMarker"
        width: 24
        height: 24
        radius: 7
        color: step.isCompleted ? step.colors.success : step.isCurrent ? step.colors.accentSoft : step.colors.surfaceMuted
        border.width: step.isCurrent ? 2 : 0
        border.color: step.colors.accent
        Text {
            anchors.centerIn: parent
            text: step.isCompleted ? AppIcons.check : AppIcons.chevronRight
            font.family: AppIcons.fontFamily
            font.pixelSize: 14
            color: step.isCompleted ? "white" : step.isCurrent ? step.colors.accent : step.colors.textHint
        }
    }
    Rectangle {
        objectName: "stepConnector"
        visible: !step.isLast
        x: marker.width / 2 - 1
        y: marker.height + 2
        width: 2
        height: step.height - marker.height - 4
        color: step.isCompleted ? step.colors.success : step.colors.divider
    }
    Column {
        id: texts
        x: marker.width + 12
        width: step.width - x - (undo.visible ? undo.width + 8 : 0)
        spacing: 2
        Text {
            objectName: "stepLabel"
            width: parent.width
            text: step.label
            color: step.isCompleted || step.isCurrent ? step.colors.textPrimary : step.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            font.weight: step.isCompleted || step.isCurrent ? Font.Medium : Font.Normal
            wrapMode: Text.Wrap
            topPadding: 3
        }
        Text {
            visible: text.length > 0
            width: parent.width
            text: step.meta
            color: step.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 11
            wrapMode: Text.Wrap
        }
    }
    Rectangle {
        id: undo
        objectName: "stepUndo"
        visible: step.showsUndo
        anchors.right: parent.right
        width: undoText.implicitWidth + 20
        height: 28
        radius: 14
        color: "transparent"
        border.width: 1
        border.color: step.busy ? step.colors.divider : step.colors.accent
        Text {
            id: undoText
            anchors.centerIn: parent
            text: LabelTranslation.translate("order_revert_last_stage_compact_action")
            color: step.busy ? step.colors.textHint : step.colors.accent
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
        }
        TapHandler {
            enabled: !step.busy && typeof step.undoAction === "function"
            onTapped: step.undoAction()
        }
    }
}
