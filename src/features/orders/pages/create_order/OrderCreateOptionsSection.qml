import QtQuick
import Quorvalin

// The priority of the new orders, the special notes (kept above the keyboard) and how many
// orders a submission creates.
Column {
    id: root

    property bool isDark: false
    property CreateOrderPageState pageState
    property Flickable flickable
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property string hintText: pageState ? pageState.unitsHint(AppSettings.locale.name, pageState.ordersRevision) : ""

    MosaroSectionLabel {
        width: root.width
        isDark: root.isDark
        text: LabelTranslation.translate("order_create_priority_label")
    }
    AppSlidingSegmentedControl {
        objectName: "orderCreatePriorityControl"
        width: root.width
        isDark: root.isDark
        enabled: root.pageState ? !root.pageState.inputBlocked : false
        segments: root.pageState ? root.pageState.prioritySegments(AppSettings.locale.name) : []
        value: root.pageState ? root.pageState.priority : "normal"
        changeAction: chosen => { if (root.pageState) root.pageState.priority = chosen }
    }
    CreateOrderKeyboardRaisedNotes {
        objectName: "orderCreateNotes"
        width: root.width
        isDark: root.isDark
        pageState: root.pageState
        flickable: root.flickable
    }
    Item {
        width: root.width
        height: root.hintText.length > 0 ? unitsHint.implicitHeight + 8 : 0

        Text {
            id: unitsHint
            objectName: "orderCreateUnitsHint"
            x: 8
            y: 8
            width: root.width - 16
            visible: root.hintText.length > 0
            text: root.hintText
            wrapMode: Text.Wrap
            color: root.colors.textSecondary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.capitalization: Font.MixedCase
        }
    }
}
