import QtQuick
import Quorvalin

// The full and half module sizes in millimetres. The module length is shown as the height; the
// half module's height mirrors the full module's and cannot be edited.
Column {
    id: section

    property bool isDark: false
    property ParametersController controller: null
    property ParametersPageState pageState: null
    property string numberLang: "en"

    objectName: "parametersHubModuleDimensions"

    MosaroSectionLabel {
        width: parent.width
        isDark: section.isDark
        text: LabelTranslation.translate("module_dimensions_title")
    }
    MosaroCard {
        width: parent.width
        isDark: section.isDark

        Column {
            width: parent.width
            spacing: 10

            SettingsMosaroSubsectionTitle {
                width: parent.width
                isDark: section.isDark
                text: LabelTranslation.translate("full_module_label")
            }
            SettingsMosaroTwoColumnFields {
                width: parent.width
                first: ParametersHubNumberField {
                    objectName: "fullModuleWidthField"
                    isDark: section.isDark
                    label: LabelTranslation.translate("width")
                    suffixText: "mm"
                    numberLanguage: section.numberLang
                    fieldController: section.controller ? section.controller.fullModuleWidthController : null
                    pageState: section.pageState
                }
                second: ParametersHubNumberField {
                    objectName: "fullModuleLengthField"
                    isDark: section.isDark
                    label: LabelTranslation.translate("height")
                    suffixText: "mm"
                    numberLanguage: section.numberLang
                    fieldController: section.controller ? section.controller.fullModuleLengthController : null
                    pageState: section.pageState
                }
            }
            Item {
                width: 1
                height: 6
            }
            SettingsMosaroSubsectionTitle {
                width: parent.width
                isDark: section.isDark
                text: LabelTranslation.translate("half_module_label")
            }
            SettingsMosaroTwoColumnFields {
                width: parent.width
                first: ParametersHubNumberField {
                    objectName: "halfModuleWidthField"
                    isDark: section.isDark
                    label: LabelTranslation.translate("width")
                    suffixText: "mm"
                    numberLanguage: section.numberLang
                    fieldController: section.controller ? section.controller.halfModuleWidthController : null
                    pageState: section.pageState
                }
                second: ParametersHubNumberField {
                    objectName: "halfModuleLengthField"
                    isDark: section.isDark
                    label: LabelTranslation.translate("height")
                    suffixText: "mm"
                    readOnly: true
                    checked: false
                    fieldController: section.controller ? section.controller.halfModuleLengthController : null
                    pageState: section.pageState
                }
            }
        }
    }
}
