import QtQuick
import QtQuick.Controls
import Quorvalin

// The frame of a settings sub-page: title bar and back action in every layout, the body inset
// 12 on both sides. Back closes a parameters sub-page beside its hub, asks the pane's guard for a
// page shown as pane content, and otherwise asks the page's own guard before it pops.
MosaroSubScreenScaffold {
    id: host

    property string titleKey
    property bool useTitleCase: false
    property bool autoHideChrome: true
    // function(): replaces the derived back action.
    property var onBack: null
    // The guard around the page, when it has one.
    property Item guard: null

    readonly property bool phoneChrome: MosaroPhoneLayout.usesMosaroPhoneChrome(metrics)
    property bool firstRoute: true
    property bool inParametersSubPagePane: false
    readonly property bool paneRoot: SettingsSubPageRules.isPaneRoot(phoneChrome, firstRoute, SettingsPaneController.selectedPane >= 0)
    readonly property int backKind: SettingsSubPageRules.backActionOf(typeof onBack === "function", inParametersSubPagePane, paneRoot)

    function back() {
        switch (backKind) {
        case SettingsSubPageRules.OwnBack:
            onBack()
            return
        case SettingsSubPageRules.CloseParametersSubPage:
            SettingsPaneController.closeParametersSubPage()
            return
        case SettingsSubPageRules.RequestPaneLeave:
            SettingsPaneController.requestLeave()
            return
        }
        if (guard)
            guard.requestBack()
        else
            SettingsPaneController.leave(host)
    }

    function findParametersSubPagePane() {
        return AppScopeLookup.enclosing(host, "ParametersSubPagePaneScope") !== null
    }

    objectName: "settingsSubPageHost"
    metrics: ({
        width: Window.window ? Window.window.width : host.width,
        height: Window.window ? Window.window.height : host.height
    })
    title: useTitleCase ? LabelTranslation.translateTitleCase(titleKey) : LabelTranslation.translate(titleKey)
    backAction: () => host.back()
    showBack: SettingsSubPageRules.showsBackButton(firstRoute, phoneChrome, typeof onBack === "function", paneRoot)
    allowChromeHiding: phoneChrome ? autoHideChrome : true
    bodyInsets: ({ left: 12, right: 12 })
    Component.onCompleted: {
        firstRoute = SettingsPaneController.isFirstRouteOf(host)
        inParametersSubPagePane = findParametersSubPagePane()
    }
    StackView.onActivated: firstRoute = SettingsPaneController.isFirstRouteOf(host)
}
