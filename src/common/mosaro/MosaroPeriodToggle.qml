import QtQuick
import Quorvalin

// A two-way choice (week or month, one material or the other): a choice toggle of the first and
// the second label; choosing the first runs firstAction, the second secondAction.
MosaroChoiceToggle {
    id: toggle

    property string firstLabel
    property string secondLabel
    property bool firstSelected: true
    property var firstAction: null
    property var secondAction: null

    options: [{ value: true, label: firstLabel }, { value: false, label: secondLabel }]
    selectedValue: firstSelected
    changeAction: value => {
        const action = value ? toggle.firstAction : toggle.secondAction
        if (typeof action === "function")
            action()
    }
}
