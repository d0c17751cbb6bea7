import QtQuick
import Quorvalin

// The tappable card of one recipe slot: a badge of its mode, then the band lines of a ladder,
// the thickness of a fixed value or the placeholder of an empty slot, and a chevron.
// view: { isLadder, fixedLabel, bandLines: [{ rangeLabel, valueLabel }], isEmpty }.
Rectangle {
    id: cell

    property bool isDark: false
    property var view: ({ isLadder: false, fixedLabel: "", bandLines: [], isEmpty: true })
    property var tapAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool isLadder: view && view.isLadder === true
    readonly property bool isEmpty: !view || view.isEmpty === true

    component ModeBadge: Rectangle {
        property string label
        property var colors

        implicitWidth: Math.ceil(badgeText.implicitWidth) + 16
        implicitHeight: Math.ceil(badgeText.implicitHeight) + 6
        radius: 6
        color: colors.accentSoft

        Text {
            id: badgeText
            anchors.centerIn: parent
            text: parent.label
            color: parent.colors.accent
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 11
            font.weight: Font.Bold
            font.capitalization: Font.MixedCase
        }
    }

    component BandSummaryRow: Item {
        property var line
        property var colors

        implicitHeight: Math.max(rangeText.implicitHeight, valueText.implicitHeight)

        Text {
            id: rangeText
            width: parent.width - valueText.width - 8
            text: parent.line ? parent.line.rangeLabel : ""
            color: parent.colors.textMuted
            wrapMode: Text.WordWrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
        }

        Text {
            id: valueText
            anchors.right: parent.right
            width: Math.ceil(implicitWidth)
            text: parent.line ? parent.line.valueLabel : ""
            color: parent.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.weight: Font.Bold
        }
    }

    function tap() {
        if (typeof tapAction === "function")
            tapAction()
    }

    objectName: "recipeValueCell"
    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: colors.card
    border.width: 1
    border.color: colors.border
    Accessible.role: Accessible.Button
    Accessible.onPressAction: cell.tap()

    Column {
        id: content
        x: 14
        y: 12
        width: parent.width - 14 - 12 - chevron.width - 8
        spacing: 8

        ModeBadge {
            visible: !cell.isEmpty
            colors: cell.colors
            label: LabelTranslation.translateTitleCase(cell.isLadder ? "thickness_rules_sheet_mode_volume"
                                                                     : "thickness_rules_sheet_mode_fixed")
        }

        Column {
            visible: cell.isLadder
            width: parent.width
            spacing: 4

            Repeater {
                model: cell.isLadder ? cell.view.bandLines : []

                delegate: BandSummaryRow {
                    required property var modelData

                    objectName: "bandSummaryRow"
                    width: parent.width
                    line: modelData
                    colors: cell.colors
                }
            }
        }

        Text {
            objectName: "recipeFixedLabel"
            visible: !cell.isLadder && !cell.isEmpty
            text: cell.view ? cell.view.fixedLabel : ""
            color: cell.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
        }

        Text {
            visible: cell.isEmpty
            text: LabelTranslation.translateTitleCase("thickness_rules_pick_placeholder")
            color: cell.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            font.capitalization: Font.MixedCase
        }
    }

    Text {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: AppIcons.chevronDown
        color: cell.colors.textMuted
        font.family: AppIcons.fontFamily
        font.pixelSize: 22
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    TapHandler {
        onTapped: cell.tap()
    }
}
