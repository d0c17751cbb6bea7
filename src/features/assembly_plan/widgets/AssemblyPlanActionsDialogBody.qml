import QtQuick
import Quorvalin

// The buttons of a plan entry's dialog. Without a dialog state a tap closes the dialog with its
// action; with one (the order actions) the state runs it and the column ignores taps while busy.
AssemblyKitActionButtonColumn {
    id: body

    // An AssemblyPlanOrderActionsDialogBody, or null.
    property QtObject dialogState: null

    objectName: "assemblyPlanActionsDialogBody"
    buttons: dialogState ? dialogState.buttons : []
    interactive: !(dialogState && dialogState.busy)
    onTriggered: (action) => {
        if (body.dialogState)
            body.dialogState.trigger(action, body)
        else
            AppPopupRoute.pop(body, action)
    }
    Component.onCompleted: {
        if (dialogState)
            dialogState.keepWith(body)
    }
}
