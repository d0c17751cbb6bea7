import QtQuick
import Quorvalin

// The offer's resolved discount requests, newest first: a section title and one card per
// request with its number (when there are several), status, request time and label/value rows.
Column {
    id: history

    property bool isDark: false
    // { ordinal (0: none), badge (1 accepted, 2 rejected), requestedAt, rows }
    property var entries: []
    readonly property int count: entries ? entries.length : 0
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "offerDetailRequestHistory"
    spacing: 12

    MosaroSectionLabel {
        width: history.width
        isDark: history.isDark
        topPadding: 0
        text: LabelTranslation.translateUpper("discount_request_history_section")
    }

    Repeater {
        model: history.entries

        delegate: Rectangle {
            id: entryCard

            required property var modelData

            objectName: "offerDetailHistoryEntry"
            width: history.width
            implicitHeight: entryColumn.implicitHeight + 16
            radius: 18
            color: history.colors.card

            Column {
                id: entryColumn
                y: 8
                width: parent.width

                Item {
                    width: parent.width
                    height: 36
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Text {
                            objectName: "historyOrdinal"
                            visible: entryCard.modelData.ordinal > 0
                            anchors.verticalCenter: parent.verticalCenter
                            text: LabelTranslation.translate("discount_request_history_entry_number")
                                      .replace("{number}", entryCard.modelData.ordinal)
                            color: history.colors.textPrimary
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            font.capitalization: Font.MixedCase
                        }
                        MosaroAttributeChip {
                            anchors.verticalCenter: parent.verticalCenter
                            isDark: history.isDark
                            label: LabelTranslation.translate(entryCard.modelData.badge === 1 ? "discount_request_accepted_badge"
                                                                                               : "discount_request_rejected_badge")
                            variant: entryCard.modelData.badge === 1 ? MosaroAttributeChipVariant.Green : MosaroAttributeChipVariant.Red
                        }
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: entryCard.modelData.requestedAt
                        color: history.colors.textMuted
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 12
                    }
                }
                Repeater {
                    model: entryCard.modelData.rows

                    delegate: Column {
                        id: rowColumn
                        required property var modelData
                        required property int index
                        width: entryColumn.width
                        Rectangle {
                            visible: rowColumn.index > 0
                            x: 16
                            width: parent.width - 16
                            height: rowColumn.index > 0 ? 1 : 0
                            color: history.colors.divider
                        }
                        MosaroKeyValueRow {
                            width: parent.width
                            isDark: history.isDark
                            label: rowColumn.modelData.label
                            value: rowColumn.modelData.value
                            leftPadding: 16
                            rightPadding: 16
                            topPadding: 8
                            bottomPadding: 8
                            minimumHeight: 40
                            labelSize: 12
                            valueSize: 13
                        }
                    }
                }
            }
        }
    }
}
