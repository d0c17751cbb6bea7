import QtQuick
import QtQuick.Layouts
import Quorvalin

// One resolved discount request: the header (ordinal when shown, status chip, request date)
// over its label/value rows. `entry` is one map of DiscountRequestHistoryDisplay.entries.
Rectangle {
    id: root

    property var entry: ({})
    property bool isDark: false
    property real labelWidth: 8

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var decoration: AppUiColorConstants.cardDecoration(isDark, false)
    readonly property var rows: entry && entry.rows ? entry.rows : []

    objectName: "discountRequestHistoryEntryCard"
    implicitHeight: column.implicitHeight + 8
    radius: 18
    color: decoration.color

    Column {
        id: column
        y: 4
        width: parent.width

        Item {
            objectName: "historyEntryHeader"
            width: parent.width
            implicitHeight: Math.max(badge.implicitHeight, dateText.implicitHeight) + 24
            height: implicitHeight

            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    objectName: "historyEntryOrdinal"
                    visible: root.entry.showsOrdinal === true
                    anchors.verticalCenter: parent.verticalCenter
                    text: LabelTranslation.translate("discount_request_history_entry_number")
                              .replace("{number}", String(root.entry.ordinal))
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    font.capitalization: Font.MixedCase
                    color: root.kit.colors.foreground
                }
                OfferListDiscountRequestBadge {
                    id: badge
                    anchors.verticalCenter: parent.verticalCenter
                    isDark: root.isDark
                    status: root.entry.badgeStatus !== undefined ? root.entry.badgeStatus : 0
                }
            }
            Text {
                id: dateText
                objectName: "historyEntryRequestedAt"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: root.entry.requestedAtText !== undefined ? root.entry.requestedAtText : ""
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                color: root.kit.colors.mutedForeground
            }
        }

        Repeater {
            model: root.rows

            Column {
                id: rowItem
                required property var modelData
                required property int index

                width: column.width

                Rectangle {
                    visible: rowItem.index > 0
                    x: 16
                    width: parent.width - 16
                    height: 1
                    color: AppUiColorConstants.groupedListDivider(root.isDark)
                }
                Item {
                    objectName: "historyEntryRow"
                    width: parent.width
                    height: Math.max(40, Math.max(rowLabel.implicitHeight, rowValue.implicitHeight) + 16)

                    Text {
                        id: rowLabel
                        objectName: "historyRowLabel"
                        x: 16
                        y: 8
                        width: root.labelWidth
                        text: LabelTranslation.translate(rowItem.modelData.labelKey)
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 12
                        lineHeight: 1.25
                        color: root.kit.colors.mutedForeground
                    }
                    Text {
                        id: rowValue
                        objectName: "historyRowValue"
                        x: 16 + root.labelWidth + 12
                        y: 8
                        width: parent.width - x - 16
                        text: rowItem.modelData.value
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignRight
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        lineHeight: 1.25
                        color: root.kit.colors.foreground
                    }
                }
            }
        }
    }
}
