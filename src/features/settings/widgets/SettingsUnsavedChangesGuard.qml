import QtQuick
import QtQuick.Controls
import Quorvalin

// Stands around a settings page with edits: every way back (the page's back button, the shell's
// back, Escape, the mouse's back button, the pane's back) asks it first. Without unsaved changes
// it leaves at once; otherwise it asks to save, exit without saving, or stay. It answers the
// settings pane's leave requests while it is the pane's content (or, with
// registerWhenFirstRoute, the first page of its stack); the last guard to register wins and a
// guard that goes clears only its own handler.
Item {
    id: guard

    property bool hasUnsavedChanges: false
    // function(): the page's save; the page leaves by itself after a successful save.
    property var onSave: null
    // function(): replaces the default way of leaving.
    property var onLeave: null
    property bool registerWhenFirstRoute: false
    default property alias child: holder.data
    property var sheet: null
    property bool alive: true
    readonly property bool paneSelected: SettingsPaneController.selectedPane >= 0

    function leave() {
        if (typeof onLeave === "function")
            onLeave()
        else
            SettingsPaneController.leave(guard)
    }

    // One path for every back: leave at once, or ask.
    function requestBack() {
        if (!hasUnsavedChanges) {
            leave()
            return
        }
        if (sheet)
            return
        sheet = AppAdaptiveSheet.show(sheetBody, guard, {}, function (action) {
            guard.sheet = null
            if (!guard.alive)
                return
            if (action === SettingsUnsavedChanges.Save) {
                if (typeof guard.onSave === "function")
                    guard.onSave()
            } else if (action === SettingsUnsavedChanges.Discard) {
                guard.leave()
            }
        })
    }

    function registerLeave() {
        if (!alive)
            return
        const first = SettingsPaneController.isFirstRouteOf(guard)
        const canPop = SettingsPaneController.navigatorCanPopOf(guard)
        if (SettingsSubPageRules.guardRegisters(registerWhenFirstRoute, first, canPop, paneSelected))
            SettingsPaneController.registerLeaveHandler(guard, () => guard.requestBack())
        else
            SettingsPaneController.clearLeaveHandlerOf(guard)
    }

    objectName: "settingsUnsavedChangesGuard"
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    onPaneSelectedChanged: registerLeave()
    onRegisterWhenFirstRouteChanged: registerLeave()
    Component.onCompleted: Qt.callLater(registerLeave)
    Component.onDestruction: {
        alive = false
        SettingsPaneController.clearLeaveHandlerOf(guard)
    }
    StackView.onActivated: registerLeave()
    StackView.onDeactivated: registerLeave()

    Keys.onEscapePressed: event => {
        event.accepted = true
        guard.requestBack()
    }
    Keys.onBackPressed: event => {
        event.accepted = true
        guard.requestBack()
    }

    Item {
        id: holder
        anchors.fill: parent
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: guard.requestBack()
    }

    Component {
        id: sheetBody
        SettingsUnsavedChangesSheetBody {}
    }
}
