import QtQuick
import Quorvalin

// The status filter field under the search: a leading mark, the selection's summary, the
// number of selected statuses when not all are, and an open indicator; a tap opens the sheet.
MosaroListTile {
    id: bar

    // The selection's bits (OrdersListController.statusFilterBits).
    property int selection: 31
    property var changeAction: null
    property var presentation: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool allSelected: OrdersListController.statusBitsAreAll(selection)

    // The summary through LabelTranslation, so that it follows the language.
    function summary(bits) {
        if (OrdersListController.statusBitsAreAll(bits))
            return LabelTranslation.translate(OrdersListController.statusLabelKey(0))
        const labels = []
        for (let status = 1; status < 6; ++status) {
            if (OrdersListController.statusBitsContain(bits, status))
                labels.push(LabelTranslation.translate(OrdersListController.statusLabelKey(status)))
        }
        return labels.join(", ")
    }

    function openSheet() {
        presentation = MosaroModalPresentation.show(sheetComponent, bar, bar.isDark, {}, () => bar.presentation = null)
    }

    objectName: "ordersStatusFilter"
    cornerRadius: 12
    topPadding: 10
    bottomPadding: 10
    tapAction: () => bar.openSheet()

    Item {
        width: parent ? parent.width : 0
        implicitHeight: 24
        height: implicitHeight

        AppFontIcon {
            id: mark
            anchors.verticalCenter: parent.verticalCenter
            glyph: AppIcons.navOrders
            size: 18
            color: bar.tokens.accent
        }
        Text {
            objectName: "statusFilterSummary"
            anchors.verticalCenter: parent.verticalCenter
            x: mark.width + 8
            width: Math.max(0, parent.width - x - chevron.width - 8 - (countPill.visible ? countPill.width + 8 : 0))
            text: bar.summary(bar.selection)
            color: bar.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Rectangle {
            id: countPill
            objectName: "statusFilterCount"
            visible: !bar.allSelected
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(height, countText.implicitWidth + 12)
            height: 20
            radius: 10
            color: bar.tokens.accentSoft

            Text {
                id: countText
                anchors.centerIn: parent
                text: OrdersListController.statusBitsCount(bar.selection)
                color: bar.tokens.accent
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.weight: Font.Bold
            }
        }
        AppFontIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: AppIcons.chevronDown
            size: 18
            color: bar.tokens.textMuted
        }
    }

    Component {
        id: sheetComponent
        OrdersMosaroStatusFilterSheet {
            isDark: bar.isDark
            initialSelection: bar.selection
            changeAction: bar.changeAction
        }
    }
}
