import QtQuick
import Quorvalin

// The prices of the raw materials; the sheet prices are on the sheet thicknesses page, which the
// card at the top opens.
PriceParametersPageFrame {
    id: page

    objectName: "rawMaterialsPage"
    titleKey: "raw_materials_title"
    controller: RawMaterialsController {
        objectName: "rawMaterialsController"
        view: page
    }
    header: RawMaterialsThicknessRulesMosaroNavCard {
        width: page.list.width
        isDark: page.isDark
        openAction: context => {
            if (!ParametersCompositionNavigation.tryOpen(context, ParametersCompositionNavigation.thicknessRules))
                SettingsNavLinkPush.push(context, ParametersCompositionNavigation.pageSource(ParametersCompositionNavigation.thicknessRules))
        }
    }
}
