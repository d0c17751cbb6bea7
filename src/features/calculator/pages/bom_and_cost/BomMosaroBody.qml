import QtQuick
import Quorvalin

// The bill spread over one to three columns by the width: the header block (summary, figures,
// zero-lines switch), the four sections and the totals footer, in one list that always scrolls.
Item {
    id: body

    objectName: "bomBody"

    property bool isDark: false
    // A BomAndCostPageModel.
    property var model: null
    property bool showTotals: true
    // The chrome over the top of the body.
    property real topInset: 0

    readonly property real topPadding: 8
    readonly property real bottomPadding: 32
    readonly property alias flickable: flick
    readonly property int columns: BomColumnLayout.columnsFor(width)
    readonly property var columnEntries: BomColumnLayout.columnEntries(columns)
    readonly property real columnWidth: Math.max(0, (width - 12 * (columns - 1)) / columns)

    Flickable {
        id: flick
        objectName: "bomBodyFlickable"
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentWidth: width
        contentHeight: columnsRow.y + columnsRow.height + body.bottomPadding

        Row {
            id: columnsRow
            y: body.topInset + body.topPadding
            spacing: 12

            Repeater {
                model: body.columnEntries

                Column {
                    id: column
                    required property var modelData
                    required property int index
                    objectName: "bomColumn" + index
                    width: body.columnWidth
                    spacing: 8

                    Repeater {
                        model: column.modelData

                        Loader {
                            id: entry
                            required property var modelData
                            width: column.width
                            // Not the item's own visible: that reads the loader's too.
                            visible: item !== null && item.shown
                            sourceComponent: modelData.kind === "header" ? headerBlock
                                : modelData.kind === "footer" ? footer : section
                            Component {
                                id: section
                                BomMosaroSection {
                                    isDark: body.isDark
                                    rows: body.model ? body.model.sectionRows(entry.modelData.section) : null
                                    isFirstInColumn: entry.modelData.firstInColumn
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: headerBlock
        Column {
            readonly property bool shown: true
            objectName: "bomHeaderBlock"
            spacing: 8

            BomMosaroSummaryCard {
                width: parent.width
                isDark: body.isDark
                model: body.model
            }
            MosaroStatTileGrid {
                objectName: "bomStatTiles"
                width: parent.width
                MosaroStatTile {
                    objectName: "bomSheetWeightTile"
                    isDark: body.isDark
                    label: LabelTranslation.translate("bom_sheet_weight")
                    value: body.model ? body.model.sheetWeightText : ""
                    unit: " kg"
                    caption: LabelTranslation.translate("bom_sheet_part_count")
                        .replace("{count}", body.model ? body.model.steelPartCount : 0)
                }
                MosaroStatTile {
                    objectName: "bomLinesInUseTile"
                    isDark: body.isDark
                    label: LabelTranslation.translate("bom_used_line_items")
                    value: body.model ? String(body.model.inUseCount) : ""
                    unit: body.model ? " / " + body.model.totalCount : ""
                    caption: body.model && body.model.notInUseCount > 0
                        ? LabelTranslation.translate("bom_unused_line_items").replace("{count}", body.model.notInUseCount)
                        : ""
                }
            }
            MosaroCard {
                objectName: "bomZeroLinesCard"
                width: parent.width
                isDark: body.isDark
                topPadding: 14
                bottomPadding: 14

                Item {
                    id: zeroLinesRow
                    readonly property var colors: MosaroColorTokens.resolve(body.isDark)
                    width: parent.width
                    implicitHeight: Math.max(texts.implicitHeight, zeroSwitch.implicitHeight)

                    Column {
                        id: texts
                        anchors.left: parent.left
                        anchors.right: zeroSwitch.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: LabelTranslation.translate("bom_show_zero_items_title")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: zeroLinesRow.colors.textPrimary
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            font.capitalization: Font.MixedCase
                        }
                        Text {
                            width: parent.width
                            text: LabelTranslation.translate("bom_show_zero_items_subtitle")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: zeroLinesRow.colors.textMuted
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 12
                            font.capitalization: Font.MixedCase
                        }
                    }
                    AppSwitch {
                        id: zeroSwitch
                        objectName: "bomZeroLinesSwitch"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        isDark: body.isDark
                        value: body.model ? body.model.showZeroLines : false
                        changeAction: wanted => {
                            if (body.model)
                                body.model.showZeroLines = wanted
                        }
                    }
                }
            }
        }
    }

    Component {
        id: footer
        // The footer stands 12 below the last entry of its column, 4 more than the entries' gap.
        Item {
            readonly property bool shown: body.showTotals
            implicitHeight: totals.implicitHeight + 4
            BomMosaroTotalsFooter {
                id: totals
                y: 4
                width: parent.width
                isDark: body.isDark
                model: body.model
            }
        }
    }
}
