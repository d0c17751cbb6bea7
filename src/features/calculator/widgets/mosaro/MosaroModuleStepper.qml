import QtQuick
import Quorvalin

// Minus, the full module count and plus, in a rounded box of the neutral segment colour.
Rectangle {
    id: stepper

    property bool isDark: false
    property int value: 0
    property var decrementAction: null
    property var incrementAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitWidth: row.implicitWidth + 8
    implicitHeight: row.implicitHeight + 8
    radius: 12
    color: AppUiColorConstants.segmentUnselectedBg(isDark)

    Row {
        id: row
        x: 4
        y: 4

        MosaroModuleStepperButton {
            objectName: "stepperMinus"
            isDark: stepper.isDark
            icon: AppIcons.remove
            tapAction: stepper.decrementAction
            Accessible.name: "-"
        }
        Text {
            objectName: "stepperValue"
            width: 26
            height: 34
            text: String(stepper.value)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: stepper.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
        }
        MosaroModuleStepperButton {
            objectName: "stepperPlus"
            isDark: stepper.isDark
            icon: AppIcons.add
            tapAction: stepper.incrementAction
            Accessible.name: "+"
        }
    }
}
