import QtQuick
import QtQuick.Controls
import Quorvalin

// The company's tank templates, to look at and delete; they are made and applied in the
// configurator. Opening the page starts the live list; leaving it keeps the list running (sign-out
// stops it). With nothing to save it has no unsaved-changes guard: beside the hub a guard of its
// own would take over the pane's leave question from the hub's.
Item {
    id: page

    // Every way back: the shell's, Escape, the mouse's back button.
    function requestBack() {
        host.back()
    }

    readonly property bool isDark: AppSettings.isDark
    readonly property alias card: card
    readonly property alias host: host
    readonly property alias body: body

    objectName: "parametersConfiguratorTemplatesPage"
    Component.onCompleted: ConfiguratorTemplateController.startWatching()
    Component.onDestruction: card.markGone()
    StackView.onRemoved: card.markGone()

    Keys.onEscapePressed: event => {
        event.accepted = true
        page.requestBack()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: page.requestBack()
    }

    ConfiguratorTemplatesParametersCard {
        id: card
        objectName: "configuratorTemplatesCard"
        view: page
    }

    SettingsMosaroSubPageHost {
        id: host
        anchors.fill: parent
        isDark: page.isDark
        titleKey: "configurator_templates_title"
        scrollView: body

        SettingsSingleColumnPageBody {
            anchors.fill: parent

            ParametersConfiguratorTemplatesMosaroPhoneBody {
                id: body
                anchors.fill: parent
                isDark: page.isDark
                lang: AppSettings.numberLangCode
                topInset: host.contentTopInset
                deleteAction: id => card.startDelete(id)
                entryText: (entry, lang) => card.entryTextOf(entry, lang)
            }
        }
    }
}
