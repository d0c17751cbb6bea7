import QtQuick
import Quorvalin

// A percent with its stepper and a row of four chips (three presets and reset): the label and
// an optional muted line on the left, minus, the value and plus on the right.
Column {
    id: section

    property bool isDark: false
    property string label
    property string caption
    property real percent: 0
    property string numberLanguage: "en"
    property string valueObjectName
    property var minusAction: null
    property var plusAction: null
    // The preset chips: their percents, the sign their labels carry and the chip names' prefix.
    property var presets: []
    property string presetSign: ""
    property string chipNamePrefix
    // Called with the current percent, its limit and a preset: whether that preset is offered.
    property var presetOffered: null
    property real maxPercent: 0
    property var presetAction: null
    property var resetAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    spacing: 12

    Item {
        width: section.width
        height: Math.max(labels.implicitHeight, stepper.height)

        Column {
            id: labels
            anchors.left: parent.left
            anchors.right: stepper.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: section.label
                font.pixelSize: 13
                color: section.colors.textPrimary
            }
            Text {
                objectName: "rateCaption"
                visible: section.caption.length > 0
                width: parent.width
                wrapMode: Text.WordWrap
                text: section.caption
                font.pixelSize: 11
                color: section.colors.textMuted
            }
        }
        Row {
            id: stepper
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 36
            PaCounterButton {
                objectName: "minusButton"
                isDark: section.isDark
                plus: false
                tapAction: section.minusAction
            }
            Item {
                width: 64
                height: 36
                Text {
                    objectName: section.valueObjectName
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: LocaleNumberHelper.formatPercentage(LocaleNumberHelper.format(section.numberLanguage, section.percent, 0),
                                                              section.numberLanguage)
                    font.pixelSize: 14
                    font.bold: true
                    color: section.isDark ? "white" : "#111418"
                }
            }
            PaCounterButton {
                objectName: "plusButton"
                isDark: section.isDark
                plus: true
                tapAction: section.plusAction
            }
        }
    }

    Row {
        id: chipRow
        width: section.width
        spacing: 10
        Repeater {
            model: section.presets
            delegate: PaPresetChip {
                required property var modelData
                objectName: section.chipNamePrefix + "Preset" + modelData
                width: (chipRow.width - 3 * chipRow.spacing) / 4
                isDark: section.isDark
                label: section.presetSign + LocaleNumberHelper.formatPercentage(LocaleNumberHelper.format(section.numberLanguage, modelData, 0),
                                                                                section.numberLanguage)
                offered: typeof section.presetOffered === "function" ? section.presetOffered(section.percent, section.maxPercent, modelData)
                                                                     : true
                tapAction: () => section.presetAction(modelData)
            }
        }
        PaPresetChip {
            objectName: section.chipNamePrefix + "Reset"
            width: (chipRow.width - 3 * chipRow.spacing) / 4
            isDark: section.isDark
            label: LabelTranslation.translate("reset")
            warningLabel: true
            tapAction: section.resetAction
        }
    }
}
