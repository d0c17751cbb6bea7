import QtQuick
import QtQuick.Layouts
import Quorvalin

// One axis of the tank: its title and summary ("2.5 Modules (2.70 m)"), the module stepper and
// the half-module toggle. The taps go to DimensionCounterActions, which applies the axis's rule
// to the configurator state; the row shows what the state holds.
Item {
    id: row

    property bool isDark: false
    property string title
    // DimensionCounterActions.Length, Width or Height.
    property int axis: DimensionCounterActions.Length

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property int full: axis === DimensionCounterActions.Length ? TankConfigController.aFull
                              : axis === DimensionCounterActions.Width ? TankConfigController.bFull
                                                                       : TankConfigController.hFull
    readonly property bool half: axis === DimensionCounterActions.Length ? TankConfigController.aHalf
                               : axis === DimensionCounterActions.Width ? TankConfigController.bHalf
                                                                        : TankConfigController.hHalf
    readonly property string summary: DimensionCounterActions.summary(axis, full, half, AppSettings.numberLangCode,
                                                                      AppSettings.locale.name,
                                                                      AppSettings.fullModuleWidth,
                                                                      AppSettings.fullModuleLength,
                                                                      AppSettings.halfModuleWidth)

    implicitHeight: layout.implicitHeight

    RowLayout {
        id: layout
        width: row.width
        spacing: 0

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Layout.rightMargin: 8
            spacing: 2

            Text {
                objectName: "dimensionTitle"
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: row.colors.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Text {
                objectName: "dimensionSummary"
                width: parent.width
                text: row.summary
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: row.colors.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
            }
        }
        MosaroModuleStepper {
            objectName: "dimensionStepper"
            Layout.alignment: Qt.AlignVCenter
            isDark: row.isDark
            value: row.full
            decrementAction: () => DimensionCounterActions.decrement(row.axis)
            incrementAction: () => DimensionCounterActions.increment(row.axis)
        }
        MosaroHalfModuleToggle {
            objectName: "dimensionHalfToggle"
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: 6
            isDark: row.isDark
            isOn: row.half
            tapAction: () => DimensionCounterActions.toggleHalf(row.axis)
        }
    }
}
