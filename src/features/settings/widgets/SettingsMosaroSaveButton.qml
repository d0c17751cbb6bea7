import QtQuick
import Quorvalin

// The composition's save button: while saving a spinner in the button's place (52 high) and no
// action; otherwise "Save" (or the label given), acting only when enabled.
Item {
    id: root

    property bool isDark: false
    property bool enabled: true
    property bool isSaving: false
    property var onPressed: null
    property string labelKey: "save"

    objectName: "settingsMosaroSaveButton"
    implicitHeight: 52
    implicitWidth: button.implicitWidth

    MosaroPrimaryButton {
        id: button
        anchors.fill: parent
        visible: !root.isSaving
        isDark: root.isDark
        icon: AppIcons.save
        label: LabelTranslation.translate(root.labelKey)
        tapAction: root.enabled && typeof root.onPressed === "function" ? () => root.onPressed() : null
    }
    AppCircularProgress {
        objectName: "saveSpinner"
        anchors.centerIn: parent
        visible: root.isSaving
        size: 20
        strokeWidth: 2
        color: MosaroColorTokens.resolve(root.isDark).accent
    }
}
