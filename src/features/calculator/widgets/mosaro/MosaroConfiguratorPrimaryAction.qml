import QtQuick
import Quorvalin

// The configurator's main button: price and quote, or in revision mode the revision request.
// Drawn disabled without its action.
MosaroPrimaryButton {
    id: button

    property bool revisionMode: false
    property bool actionEnabled: true
    property var runAction: null

    objectName: "mosaroConfiguratorPrimaryAction"
    label: LabelTranslation.translate(TankConfiguratorSummaryDisplay.primaryActionLabelKey(revisionMode))
    icon: AppIcons.configurator
    tapAction: actionEnabled && typeof runAction === "function" ? runAction : null
}
