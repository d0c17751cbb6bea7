import QtQuick
import Quorvalin

// The shortcuts to the five parameter sub-pages with their stored counts. Beside the hub on a
// wide window the open sub-page's row is selected; a narrow window pushes the sub-page instead.
Column {
    id: section

    property bool isDark: false
    property ParametersPageState pageState: null
    readonly property int openSubPage: SettingsPaneController.parametersSubPage

    function open(subPage, context) {
        if (!ParametersCompositionNavigation.tryOpen(context, subPage))
            SettingsNavLinkPush.push(context, ParametersCompositionNavigation.pageSource(subPage))
    }

    objectName: "parametersHubPriceProduction"

    MosaroSectionLabel {
        width: parent.width
        isDark: section.isDark
        text: LabelTranslation.translate("settings_section_price_and_production")
    }
    AppShortcutGroup {
        width: parent.width
        isDark: section.isDark

        SettingsMosaroShortcutRow {
            objectName: "parametersShortcut_volumePricing"
            width: parent ? parent.width : 0
            isDark: section.isDark
            icon: AppIcons.settingsParameters
            label: LabelTranslation.translate("volume_pricing_tiers_title")
            valueText: section.pageState ? section.pageState.tierCountLabel : ""
            selected: section.openSubPage === ParametersCompositionNavigation.volumePricing
            contextTapAction: context => section.open(ParametersCompositionNavigation.volumePricing, context)
        }
        SettingsMosaroShortcutRow {
            objectName: "parametersShortcut_paymentTypes"
            width: parent ? parent.width : 0
            isDark: section.isDark
            icon: AppIcons.billOfMaterials
            label: LabelTranslation.translate("payment_types_title")
            valueText: section.pageState ? section.pageState.paymentTypesCountLabel : ""
            selected: section.openSubPage === ParametersCompositionNavigation.paymentTypes
            contextTapAction: context => section.open(ParametersCompositionNavigation.paymentTypes, context)
        }
        SettingsMosaroShortcutRow {
            objectName: "parametersShortcut_productionStages"
            width: parent ? parent.width : 0
            isDark: section.isDark
            icon: AppIcons.listBulleted
            label: LabelTranslation.translate("production_stages_title")
            valueText: section.pageState ? section.pageState.productionStagesCountLabel : ""
            selected: section.openSubPage === ParametersCompositionNavigation.productionStages
            contextTapAction: context => section.open(ParametersCompositionNavigation.productionStages, context)
        }
        SettingsMosaroShortcutRow {
            objectName: "parametersShortcut_configuratorTemplates"
            width: parent ? parent.width : 0
            isDark: section.isDark
            icon: AppIcons.tankTemplate
            label: LabelTranslation.translate("configurator_templates_title")
            valueText: section.pageState ? section.pageState.templateCountLabel : ""
            selected: section.openSubPage === ParametersCompositionNavigation.configuratorTemplates
            contextTapAction: context => section.open(ParametersCompositionNavigation.configuratorTemplates, context)
        }
        SettingsMosaroShortcutRow {
            objectName: "parametersShortcut_thicknessRules"
            width: parent ? parent.width : 0
            isDark: section.isDark
            icon: AppIcons.ruler
            label: LabelTranslation.translate("thickness_rules_title")
            valueText: section.pageState ? section.pageState.thicknessInventoryCountLabel : ""
            selected: section.openSubPage === ParametersCompositionNavigation.thicknessRules
            contextTapAction: context => section.open(ParametersCompositionNavigation.thicknessRules, context)
        }
    }
}
