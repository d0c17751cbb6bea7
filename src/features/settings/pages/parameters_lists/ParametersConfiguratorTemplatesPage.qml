import QtQuick
import QtQuick.Controls
import Quorvalin

// The company's tank templates, to look at and delete; they are made and applied in the
// configurator. Opening the page starts the live list; leaving it keeps the list running (sign-out
// stops it).
SettingsUnsavedChangesGuard {
    id: page

    readonly property bool isDark: AppSettings.isDark
    readonly property alias card: card
    readonly property alias host: host
    readonly property alias body: body

    objectName: "parametersConfiguratorTemplatesPage"
    Component.onCompleted: ConfiguratorTemplateController.startWatching()
    Component.onDestruction: card.markGone()
    StackView.onRemoved: card.markGone()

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
        guard: page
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
