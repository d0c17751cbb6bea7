import QtQuick
import Quorvalin

// The period filter bar under the search: the current filter's label between a filter mark
// and a chevron; a tap opens the filter sheet in the composition's presentation.
MosaroListTile {
    id: bar

    // An OfferListPeriodFilter.
    property int filter: 0
    property var changeAction: null
    property var presentation: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    function openSheet() {
        presentation = MosaroModalPresentation.show(sheetComponent, bar, bar.isDark, {}, () => bar.presentation = null)
    }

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
            glyph: AppIcons.chevronDown
            size: 18
            color: bar.tokens.accent
        }
        Text {
            objectName: "periodFilterLabel"
            anchors.verticalCenter: parent.verticalCenter
            x: mark.width + 8
            width: Math.max(0, parent.width - x - chevron.width - 8)
            text: LabelTranslation.translate(OffersListController.periodFilterLabelKey(bar.filter))
            color: bar.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppFontIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: AppIcons.chevronRight
            size: 18
            color: bar.tokens.textMuted
        }
    }

    Component {
        id: sheetComponent
        OffersMosaroPeriodFilterSheet {
            isDark: bar.isDark
            currentFilter: bar.filter
            changeAction: bar.changeAction
        }
    }
}
