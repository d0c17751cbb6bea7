/*
 * Names the parameter sub-pages and turns each into a fixed text.
 */
#pragma once

#include <QString>

namespace quorvalin {

// The parameter sub-pages, in declaration order.
enum class ParametersSubPage { VolumePricing, PaymentTypes, ProductionStages, ConfiguratorTemplates, ThicknessRules };

// "ParametersSubPage." followed by the page's lower camel-case name ("volumePricing").
inline QString parametersSubPageTextForm(ParametersSubPage page)
{
    switch (page) {
    case ParametersSubPage::VolumePricing:
        return QStringLiteral("ParametersSubPage.volumePricing");
    case ParametersSubPage::PaymentTypes:
        return QStringLiteral("ParametersSubPage.paymentTypes");
    case ParametersSubPage::ProductionStages:
        return QStringLiteral("ParametersSubPage.productionStages");
    case ParametersSubPage::ConfiguratorTemplates:
        return QStringLiteral("ParametersSubPage.configuratorTemplates");
    // Leaves the switch for the final return, so a value outside the enumerators also yields a
    // text. With no default label, compilers can warn when a newly added page has no case here.
    case ParametersSubPage::ThicknessRules:
        break;
    }
    return QStringLiteral("ParametersSubPage.thicknessRules");
}

} // namespace quorvalin
