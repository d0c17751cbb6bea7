import QtQuick
import Quorvalin

// "Filter by": one row per period filter, the current one ticked and selected. A tap on a row or
// its checkbox chooses that filter (nothing is written for the current one) and closes the sheet.
Column {
    id: sheet

    property bool isDark: false
    // An OfferListPeriodFilter.
    property int currentFilter: 0
    property var changeAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    function select(filter) {
        if (filter !== currentFilter && typeof changeAction === "function")
            changeAction(filter)
        AppPopupRoute.pop(sheet)
    }

    objectName: "offersPeriodFilterSheet"
    spacing: 8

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
        model: OffersListController.periodFilterChoices()

        MosaroListTile {
            id: choice

            required property int modelData
            readonly property bool current: modelData === sheet.currentFilter

            objectName: "periodFilterRow" + modelData
            width: sheet.width
            isDark: sheet.isDark
            selected: current
            topPadding: 12
            bottomPadding: 12
            tapAction: () => sheet.select(choice.modelData)

            Item {
                width: parent ? parent.width : 0
                implicitHeight: 24
                height: implicitHeight

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - box.width - 12
                    text: LabelTranslation.translate(OffersListController.periodFilterLabelKey(choice.modelData))
                    color: sheet.tokens.textPrimary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 15
                    font.weight: choice.current ? Font.Medium : Font.Normal
                    elide: Text.ElideRight
                }
                MosaroCheckbox {
                    id: box
                    objectName: "periodFilterCheck" + choice.modelData
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    isDark: sheet.isDark
                    checked: choice.current
                    changeAction: () => sheet.select(choice.modelData)
                }
            }
        }
    }
}
