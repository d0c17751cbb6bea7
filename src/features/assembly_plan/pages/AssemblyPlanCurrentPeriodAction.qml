import QtQuick
import Quorvalin

// Back to the current week or month: a small outline button. At the current period it stays in
// place but is invisible, inert and left out of the accessibility tree.
AppKitButton {
    id: action

    property bool atCurrent: true
    property string label
    property var goAction: null

    objectName: "assemblyPlanCurrentPeriod_" + label
    kind: AppButtonStyles.Outline
    controlHeight: 34
    text: label
    iconGlyph: AppIcons.restore
    opacity: atCurrent ? 0 : 1
    enabled: !atCurrent
    Accessible.name: label
    Accessible.ignored: atCurrent
    pressAction: () => {
        if (!action.atCurrent && typeof action.goAction === "function")
            action.goAction()
    }
}
