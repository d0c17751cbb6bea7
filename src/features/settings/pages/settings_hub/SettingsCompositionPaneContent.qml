import QtQuick
import Quorvalin

// A settings page shown as pane content, loaded from the file its feature registered.
Loader {
    id: content

    // A pane of SettingsPageState.compositionPanes.
    property var pane: null

    objectName: "settingsPaneContent"
    Component.onCompleted: {
        if (pane && pane.pageSource)
            setSource(pane.pageSource, pane.readOnly ? { readOnly: true } : {})
    }
}
