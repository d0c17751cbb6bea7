import QtQuick
import Quorvalin

// A settings page shown as pane content, loaded from the file its feature registered. A
// parameters sub-page stands inside ParametersSubPagePaneScope: its back and its finished save
// close only the sub-page.
Loader {
    id: content

    // A pane of SettingsPageState.compositionPanes.
    property var pane: null
    readonly property bool isParametersSubPage: pane !== null && pane.kind === "parametersSubPage"
    // The settings page itself, also inside the sub-page scope.
    readonly property Item page: isParametersSubPage && item ? item.pageLoader.item : item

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
        if (!pane || !pane.pageSource)
            return
        if (isParametersSubPage) {
            sourceComponent = subPageScope
            item.pageLoader.setSource(pane.pageSource, propertiesOf(pane))
        } else {
            setSource(pane.pageSource, propertiesOf(pane))
        }
    }

    Component {
        id: subPageScope

        ParametersSubPagePaneScope {
            property alias pageLoader: pageLoader

            Loader {
                id: pageLoader
                anchors.fill: parent
            }
        }
    }
}
