import QtQuick
import Quorvalin

// The settings tab. Where several panes fit, the menu with the chosen page beside it; otherwise
// the menu alone, whose rows push their pages. The theme and language rows open their pickers in
// every layout.
Item {
    id: page

    readonly property bool isDark: AppSettings.isDark
    property var metrics: ({
        width: Window.window ? Window.window.width : page.width,
        height: Window.window ? Window.window.height : page.height
    })
    readonly property bool multiPane: MosaroMultiPaneRules.shouldUse(page, metrics)
    readonly property alias state: pageState
    property var picker: null

    function openRow(row, context) {
        if (row.kind === "theme")
            showPicker(themePicker, context)
        else if (row.kind === "language")
            showPicker(languagePicker, context)
        else
            pageState.openRow(context, row.pane, row.pageSource, row.readOnly)
    }

    function showPicker(component, context) {
        // The sheet may close after the page has gone (sign-out, window closing).
        picker = MosaroModalPresentation.show(component, context, page.isDark, {}, () => {
            if (page)
                page.picker = null
        })
    }

    objectName: "settingsPage"

    SettingsPageState {
        id: pageState
        multiPane: page.multiPane
    }

    Connections {
        target: AppShellController
        function onSelectedTabChanged() {
            if (AppShellController.selectedTab !== 4)
                return
            pageState.ensureWatches()
            pageState.rebuild()
            Qt.callLater(() => {
                const phone = content.item && content.item.menu ? content.item.menu : null
                if (phone)
                    phone.jumpToTop()
            })
        }
    }

    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: page.multiPane ? compositionPage : phonePage
    }

    Component {
        id: phonePage
        SettingsMosaroPhoneTabPage {
            isDark: page.isDark
            metrics: page.metrics
            state: pageState
            rowAction: (row, context) => page.openRow(row, context)
        }
    }

    Component {
        id: compositionPage
        SettingsMosaroCompositionPage {
            isDark: page.isDark
            metrics: page.metrics
            state: pageState
            rowAction: (row, context) => page.openRow(row, context)
        }
    }

    Component {
        id: themePicker
        SettingsThemePickerSheet {
            isDark: page.isDark
            currentMode: AppSettings.themeMode
            chooseAction: mode => AppSettings.themeMode = mode
        }
    }

    Component {
        id: languagePicker
        SettingsLanguagePickerSheet {
            isDark: page.isDark
            currentCode: AppSettings.locale.name.split("_")[0]
            chooseAction: code => AppSettings.locale = Qt.locale(code)
        }
    }
}
