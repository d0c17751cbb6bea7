import QtQuick
import QtQuick.Layouts
import Quorvalin

// A layout's read-only summary: the volume badge and one line per axis with the module count
// and the outer measure.
Rectangle {
    id: summary

    property int aFull: 0
    property bool aHalf: false
    property int bFull: 0
    property bool bHalf: false
    property int hFull: 0
    property bool hHalf: false
    property string volumeText
    property bool isDark: false
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property string numberLang: AppSettings.numberLangCode
    readonly property var dimensions: {
        AppSettings.fullModuleWidth; AppSettings.fullModuleLength; AppSettings.halfModuleWidth
        return ConfiguratorTemplateController.dimensionsOf(aFull, aHalf, bFull, bHalf, hFull, hHalf)
    }
    readonly property string moduleUnit: LabelTranslation.translate("module_unit")
    readonly property string modulesUnit: LabelTranslation.translate("module_unit_plural")

    objectName: "templateGeometrySummary"
    implicitHeight: row.implicitHeight + 24
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: colors.border

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        OrderListVolumeBadge {
            Layout.alignment: Qt.AlignVCenter
            isDark: summary.isDark
            volumeText: summary.volumeText
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            ConfiguratorTemplateDimensionSummary {
                objectName: "templateDimensionA"
                Layout.fillWidth: true
                isDark: summary.isDark
                label: LabelTranslation.translate("dim_length")
                valueText: ConfiguratorTemplateDisplay.dimensionSummary(summary.numberLang, summary.aFull, summary.aHalf,
                                                                        summary.dimensions.length, summary.moduleUnit, summary.modulesUnit)
            }
            ConfiguratorTemplateDimensionSummary {
                objectName: "templateDimensionB"
                Layout.fillWidth: true
                isDark: summary.isDark
                label: LabelTranslation.translate("dim_width")
                valueText: ConfiguratorTemplateDisplay.dimensionSummary(summary.numberLang, summary.bFull, summary.bHalf,
                                                                        summary.dimensions.width, summary.moduleUnit, summary.modulesUnit)
            }
            ConfiguratorTemplateDimensionSummary {
                objectName: "templateDimensionH"
                Layout.fillWidth: true
                isDark: summary.isDark
                label: LabelTranslation.translate("dim_height")
                valueText: ConfiguratorTemplateDisplay.dimensionSummary(summary.numberLang, summary.hFull, summary.hHalf,
                                                                        summary.dimensions.height, summary.moduleUnit, summary.modulesUnit)
            }
        }
    }
}
