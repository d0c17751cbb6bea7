/*
 * Pins the position of a ParametersSubPage enumerator and the exact text each listed page maps to,
 * so that a renamed or moved page shows up as a failure.
 */
#include "features/settings/models/parameters_sub_page.h"

#include <gtest/gtest.h>

#include <utility>

using namespace quorvalin;

TEST(ParametersSubPageTest, textFormsFollowDeclarationOrder)
{
    // Counting from 0, this is the fifth place; an enumerator inserted before it would shift the
    // value to 5.
    EXPECT_EQ(static_cast<int>(ParametersSubPage::ThicknessRules), 4);
    EXPECT_EQ(parametersSubPageTextForm(ParametersSubPage::VolumePricing), QStringLiteral("ParametersSubPage.volumePricing"));
    EXPECT_EQ(parametersSubPageTextForm(ParametersSubPage::ConfiguratorTemplates),
              QStringLiteral("ParametersSubPage.configuratorTemplates"));
}

// The enumerators are upper camel case for QML; the texts keep the lower camel-case names.
TEST(ParametersSubPageTest, everyPageKeepsItsText)
{
    // The rows are written by hand, so a new page is covered only once it gets a row here.
    const std::pair<ParametersSubPage, const char *> cases[]{
        {ParametersSubPage::VolumePricing, "ParametersSubPage.volumePricing"},
        {ParametersSubPage::PaymentTypes, "ParametersSubPage.paymentTypes"},
        {ParametersSubPage::ProductionStages, "ParametersSubPage.productionStages"},
        {ParametersSubPage::ConfiguratorTemplates, "ParametersSubPage.configuratorTemplates"},
        {ParametersSubPage::ThicknessRules, "ParametersSubPage.thicknessRules"},
    };
    for (const auto &[page, text] : cases)
        EXPECT_EQ(parametersSubPageTextForm(page), QString::fromLatin1(text)) << text;
}
