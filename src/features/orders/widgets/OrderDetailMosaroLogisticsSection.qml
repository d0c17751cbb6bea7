import QtQuick
import Quorvalin

// The assembly block: the planned date (or "Not set"), who assigned it and when, and the date
// actions the user may take, each row under a thin divider.
Column {
    id: section

    property bool isDark: false
    property string dateText
    property bool hasDate: false
    property bool canSet: false
    property bool canClear: false
    property date pickerStartDate: new Date()
    property var assemblyRows: []
    property var controller: null
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "orderDetailLogisticsSection"
    spacing: 0

    component InfoRow: Item {
        id: row
        property string label
        property string value
        property bool divided: false
        property color labelColor
        property color valueColor
        property color dividerColor
        width: parent ? parent.width : 0
        implicitHeight: Math.max(44, rowValue.implicitHeight + 24)
        Rectangle {
            visible: row.divided
            x: 16
            width: parent.width - 32
            height: 1
            color: row.dividerColor
        }
        Text {
            id: rowLabel
            x: 16
            width: parent.width * 0.45 - 16
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            color: row.labelColor
            wrapMode: Text.Wrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
        }
        Text {
            id: rowValue
            x: parent.width * 0.45
            width: parent.width * 0.55 - 16
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: row.value
            color: row.valueColor
            wrapMode: Text.Wrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
        }
    }

    MosaroSectionLabel {
        width: section.width
        isDark: section.isDark
        text: LabelTranslation.translate("order_logistics_title")
    }
    Rectangle {
        width: section.width
        height: block.implicitHeight
        radius: 18
        color: section.colors.card
        border.width: 1
        border.color: section.colors.border

        Column {
            id: block
            width: parent.width

            InfoRow {
                objectName: "orderDetailAssemblyDate"
                label: LabelTranslation.translate("order_assembly_date_label")
                value: section.dateText
                labelColor: section.colors.textMuted
                valueColor: section.colors.textPrimary
                dividerColor: section.colors.divider
            }
            Repeater {
                model: section.assemblyRows
                delegate: InfoRow {
                    required property var modelData
                    label: modelData.label
                    value: modelData.value
                    divided: true
                    labelColor: section.colors.textMuted
                    valueColor: section.colors.textPrimary
                    dividerColor: section.colors.divider
                }
            }
            Item {
                visible: section.canSet || section.canClear
                width: parent.width
                height: visible ? actions.implicitHeight + 24 : 0
                Rectangle {
                    x: 16
                    width: parent.width - 32
                    height: 1
                    color: section.colors.divider
                }
                OrderDateFieldActions {
                    id: actions
                    objectName: "orderDetailDateActions"
                    x: 16
                    y: 12
                    width: parent.width - 32
                    isDark: section.isDark
                    hasDate: section.hasDate
                    canSet: section.canSet
                    canClear: section.canClear
                    pickerStartDate: section.pickerStartDate
                    controller: section.controller
                }
            }
        }
    }
}
