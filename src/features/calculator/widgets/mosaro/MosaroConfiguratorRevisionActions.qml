import QtQuick
import Quorvalin

// The primary button alone, for users who may request a revision but not see prices.
Column {
    id: actions

    property bool isDark: false
    property RevisionRequestContext revisionRequestContext: null
    property var submitRevisionRequestAction: null
    property var navigateToPriceAdjustmentAction: null

    objectName: "mosaroConfiguratorRevisionActions"

    Item {
        width: 1
        height: 12
    }
    MosaroConfiguratorPrimaryAction {
        width: parent.width
        isDark: actions.isDark
        revisionMode: actions.revisionRequestContext !== null
        actionEnabled: TankConfigController.canProceedToPricing && !TankConfigController.tankConfiguratorRevisionSubmitting
        runAction: () => {
            if (actions.revisionRequestContext !== null) {
                if (actions.submitRevisionRequestAction)
                    actions.submitRevisionRequestAction(actions.revisionRequestContext)
            } else if (actions.navigateToPriceAdjustmentAction) {
                actions.navigateToPriceAdjustmentAction()
            }
        }
    }
}
