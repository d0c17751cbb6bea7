#pragma once

#include <QString>

namespace quorvalin {

// The parameter sub-pages, in declaration order.
enum class ParametersSubPage { volumePricing, paymentTypes, productionStages, configuratorTemplates, thicknessRules };

// "ParametersSubPage." followed by the value's name.
inline QString parametersSubPageTextForm(ParametersSubPage page)
{
    switch (page) {
    case ParametersSubPage::volumePricing:
        return QStringLiteral("ParametersSubPage.volumePricing");
    case ParametersSubPage::paymentTypes:
        return QStringLiteral("ParametersSubPage.paymentTypes");
    case ParametersSubPage::productionStages:
        return QStringLiteral("ParametersSubPage.productionStages");
    case ParametersSubPage::configuratorTemplates:
        return QStringLiteral("ParametersSubPage.configuratorTemplates");
    case ParametersSubPage::thicknessRules:
        break;
    }
    return QStringLiteral("ParametersSubPage.thicknessRules");
}

} // namespace quorvalin
