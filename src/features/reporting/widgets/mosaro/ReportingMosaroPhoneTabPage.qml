import QtQuick
import Quorvalin

// The reporting tab's root page: the large title with an optional action at the bar's end, over
// the body inset 12 px on both sides. The body gets the chrome's extent as topInset.
MosaroPhoneTabScaffold {
    id: tab

    // Built at the title bar's end; null: none.
    property Component headerAction: null
    property Component bodyComponent: null
    readonly property Item bodyItem: bodyLoader.item

    objectName: "reportingMosaroPhoneTabPage"
    trailingAction: Loader {
        objectName: "reportingHeaderActionSlot"
        active: tab.headerAction !== null
        sourceComponent: tab.headerAction
    }

    Loader {
        id: bodyLoader
        x: 12
        width: Math.max(0, parent.width - 24)
        height: parent.height
        sourceComponent: tab.bodyComponent
    }
}
