import QtQuick
import QtQuick.Controls
import Quorvalin

// The hub of the pricing parameters: module dimensions, VAT rate and exchange rates, saved
// together, and the shortcuts to the five parameter sub-pages. Its controller lives as long as
// the page, also while a sub-page is open beside it.
SettingsUnsavedChangesGuard {
    id: page

    readonly property bool isDark: AppSettings.isDark
    property alias pageState: hubState
    readonly property alias host: host

    objectName: "parametersPage"
    hasUnsavedChanges: hubState.hasUnsavedChanges
    onSave: () => hubState.startSaving()
    Component.onDestruction: hubState.markGone()
    StackView.onRemoved: hubState.markGone()

    ParametersPageState {
        id: hubState
        objectName: "parametersPageState"
        view: page
        onValidationFailed: AppFormStateValidation.validateWithFeedback(body.form)
    }

    SettingsMosaroSubPageHost {
        id: host
        anchors.fill: parent
        isDark: page.isDark
        titleKey: "parameters_title"
        guard: page
        scrollView: body

        SettingsSingleColumnPageBody {
            anchors.fill: parent

            ParametersHubMosaroPhoneBody {
                id: body
                anchors.fill: parent
                isDark: page.isDark
                controller: hubState.controller
                pageState: hubState
                canSave: hubState.canSave
                isSaving: hubState.isSaving
                saveAction: () => hubState.startSaving()
                topInset: host.contentTopInset
            }
        }
    }
}
