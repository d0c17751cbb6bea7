import QtQuick
import Quorvalin

// The save button of a settings page: the composition's button where the sub-page chrome is
// used, elsewhere a full-width primary button that shows "Please wait..." with a spinner while
// saving. It acts only when enabled and not saving.
Item {
    id: root

    property bool isDark: false
    property bool enabled: true
    property bool isSaving: false
    property var onPressed: null
    // The composition button's label; the full-width button always reads "Save".
    property string mosaroLabelKey: "save"
    property var metrics: ({
        width: Window.window ? Window.window.width : root.width,
        height: Window.window ? Window.window.height : root.height
    })
    readonly property bool subpageChrome: MosaroPhoneLayout.usesMosaroSubpageChrome(metrics)
    readonly property var action: enabled && !isSaving && typeof onPressed === "function" ? () => root.onPressed() : null

    objectName: "settingsSaveButton"
    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        width: root.width
        sourceComponent: root.subpageChrome ? mosaro : primary
    }
    Component {
        id: mosaro
        SettingsMosaroSaveButton {
            isDark: root.isDark
            enabled: root.enabled
            isSaving: root.isSaving
            onPressed: root.onPressed
            labelKey: root.mosaroLabelKey
        }
    }
    Component {
        id: primary
        AppPrimaryButtonExpanded {
            isDark: root.isDark
            loading: root.isSaving
            iconGlyph: root.isSaving ? "" : AppIcons.save
            text: LabelTranslation.translate(root.isSaving ? "please_wait" : "save")
            pressAction: root.action
        }
    }
}
