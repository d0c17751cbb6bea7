import QtQuick
import Quorvalin

// A settings page shown as pane content, loaded from the file its feature registered.
Loader {
    id: content

    // A pane of SettingsPageState.compositionPanes.
    property var pane: null
    // The sub-page host reads it: its back closes the parameters sub-page only.
    readonly property bool settingsParametersSubPagePane: pane !== null && pane.kind === "parametersSubPage"

    function propertiesOf(pane) {
        const properties = {}
        if (pane.readOnly)
            properties.readOnly = true
        // The user form: the member it edits, empty to add one.
        if (pane.isUserForm)
            properties.userId = pane.userId
        if (pane.embeddedInComposition)
            properties.embeddedInComposition = true
        return properties
    }

    objectName: "settingsPaneContent"
    Component.onCompleted: {
        if (pane && pane.pageSource)
            setSource(pane.pageSource, propertiesOf(pane))
    }
}
