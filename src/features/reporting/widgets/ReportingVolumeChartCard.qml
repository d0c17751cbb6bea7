import QtQuick
import Quorvalin

// Quote and order volumes split by material: per row its total and a bar of stainless and
// galvanized segments in the ratio of their volumes, with a legend of their shares.
SettingsGroupedSectionCard {
    id: card

    property var offers: ({})
    property var orders: ({})
    property string numberLanguage

    readonly property var rows: ReportingChartsDisplay.volumeRows(offers, orders, numberLanguage, isDark)

    titleKey: "reporting_volume_chart_title"
    useTitleCase: false
    innerSpacing: 16

    Column {
        width: parent.width
        spacing: 14

        Rectangle {
            objectName: "volumeEmptyTrack"
            width: parent.width
            height: 32
            radius: 4
            visible: card.rows.length === 0
            color: AppUiColorConstants.segmentUnselectedBg(card.isDark)
        }

        Repeater {
            model: card.rows
            delegate: Column {
                id: block

                required property var modelData

                objectName: "volumeBarBlock"
                width: parent.width
                spacing: 6

                Item {
                    width: block.width
                    implicitHeight: Math.max(rowLabel.implicitHeight, total.implicitHeight)
                    height: implicitHeight

                    Text {
                        id: rowLabel
                        width: Math.max(0, parent.width - total.width - 8)
                        text: LabelTranslation.translate(block.modelData.labelKey)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: AppUiColorConstants.textMuted(card.isDark)
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 12
                    }
                    Text {
                        id: total
                        anchors.right: parent.right
                        text: block.modelData.totalText
                        textFormat: Text.PlainText
                        color: AppUiColorConstants.textPrimary(card.isDark)
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 12
                        font.weight: Font.Medium
                    }
                }

                Item {
                    id: barArea
                    width: block.width
                    height: 32

                    readonly property var segments: block.modelData.segments
                    readonly property real weightSum: {
                        let sum = 0
                        for (let i = 0; i < segments.length; ++i)
                            sum += segments[i].weight
                        return sum
                    }

                    Row {
                        height: parent.height
                        Repeater {
                            model: barArea.segments
                            // Each segment rounds only its outer ends: a square half covers the
                            // rounded corners where it meets its neighbour.
                            delegate: Item {
                                id: segment
                                required property var modelData
                                required property int index
                                readonly property bool isFirst: index === 0
                                readonly property bool isLast: index === barArea.segments.length - 1
                                objectName: "volumeSegment"
                                height: 32
                                width: barArea.weightSum > 0 ? barArea.width * modelData.weight / barArea.weightSum : 0

                                Rectangle {
                                    anchors.fill: parent
                                    radius: 4
                                    color: segment.modelData.color
                                }
                                Rectangle {
                                    visible: !(segment.isFirst && segment.isLast)
                                    x: segment.isFirst ? segment.width / 2 : 0
                                    width: segment.isFirst || segment.isLast ? segment.width / 2 : segment.width
                                    height: 32
                                    color: segment.modelData.color
                                }
                            }
                        }
                    }
                }

                ReportingChartLegend {
                    width: block.width
                    isDark: card.isDark
                    entries: {
                        const items = []
                        const legend = block.modelData.legend
                        for (let i = 0; i < legend.length; ++i)
                            items.push({ color: legend[i].color,
                                         label: ReportingChartsDisplay.labelWithShare(
                                                    LabelTranslation.translate(legend[i].labelKey),
                                                    card.numberLanguage, legend[i].sharePercent) })
                        return items
                    }
                }
            }
        }
    }
}
