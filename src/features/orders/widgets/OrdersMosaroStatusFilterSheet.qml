import QtQuick
import Quorvalin

// "Filter by": one row per status choice, All first. A tap on a row or its checkbox toggles it
// on the sheet's own copy of the selection and hands the new selection on at once, so the list
// behind filters while the sheet is open; "Done" closes it.
Column {
    id: sheet

    property bool isDark: false
    // The selection's bits when the sheet opened.
    property int initialSelection: 31
    property var changeAction: null
    property int selection: initialSelection
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool allSelected: OrdersListController.statusBitsAreAll(selection)

    function ticked(status) {
        return status === 0 ? allSelected : !allSelected && OrdersListController.statusBitsContain(selection, status)
    }

    function toggle(status) {
        const next = OrdersListController.toggledStatusBits(selection, status)
        if (next === selection)
            return
        selection = next
        if (typeof changeAction === "function")
            changeAction(next)
    }

    objectName: "ordersStatusFilterSheet"
    spacing: 8
    Component.onCompleted: selection = initialSelection

    Text {
        objectName: "filterSheetTitle"
        width: parent.width
        bottomPadding: 8
        text: LabelTranslation.translate("list_filter_sheet_title")
        color: sheet.tokens.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 18
        font.weight: Font.Bold
        font.capitalization: Font.MixedCase
    }

    Repeater {
        model: 6

        MosaroListTile {
            id: choice

            required property int index
            readonly property bool isTicked: sheet.ticked(index)

            objectName: "statusFilterRow" + index
            width: sheet.width
            isDark: sheet.isDark
            selected: isTicked
            topPadding: 12
            bottomPadding: 12
            tapAction: () => sheet.toggle(choice.index)

            Item {
                width: parent ? parent.width : 0
                implicitHeight: 24
                height: implicitHeight

                Text {
                    objectName: "statusFilterLabel" + choice.index
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - box.width - 12
                    text: LabelTranslation.translate(OrdersListController.statusLabelKey(choice.index))
                    color: sheet.tokens.textPrimary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 15
                    font.weight: choice.isTicked ? Font.Medium : Font.Normal
                    elide: Text.ElideRight
                }
                MosaroCheckbox {
                    id: box
                    objectName: "statusFilterCheck" + choice.index
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    isDark: sheet.isDark
                    checked: choice.isTicked
                    changeAction: () => sheet.toggle(choice.index)
                }
            }
        }
    }

    MosaroSecondaryButton {
        objectName: "statusFilterDone"
        width: parent.width
        isDark: sheet.isDark
        label: LabelTranslation.translate("list_filter_sheet_done")
        tapAction: () => AppPopupRoute.pop(sheet)
    }
}
