/*
 * Checks that font choices and their stored names translate into each other both ways, and that
 * any other text tried gives no choice.
 */
#include "core/utils/app_ui_font_choice.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace quorvalin;

TEST(AppUiFontChoiceTest, everyChoiceReadsBackFromItsStoredName)
{
    // In the order of AppUiFontChoices::all(), since the loop pairs the two lists by index. A new
    // choice needs its name at the same place here.
    const QStringList expectedNames = {"system", "inter",      "outfit",        "robotoSlab",   "jura",
                                       "exo2",   "googleSans", "redHatDisplay", "spaceGrotesk", "merriweather"};
    // Stops on a different count, as the loop would otherwise read past the shorter list.
    ASSERT_EQ(AppUiFontChoices::all().size(), size_t(expectedNames.size()));
    for (size_t i = 0; i < AppUiFontChoices::all().size(); ++i) {
        const AppUiFontChoice choice = AppUiFontChoices::all()[i];
        EXPECT_EQ(AppUiFontChoices::name(choice), expectedNames[qsizetype(i)]);
        EXPECT_EQ(AppUiFontChoices::fromStorage(expectedNames[qsizetype(i)]), choice);
    }
}

TEST(AppUiFontChoiceTest, onlyAnExactNameIsAChoice)
{
    // Neither case nor blanks are forgiven: "Inter" and " inter" both miss "inter". An absent
    // value and an empty one give no choice either.
    const std::optional<QString> unknown[] = {std::nullopt,         QString(), QStringLiteral("roboto"),
                                              QStringLiteral("Inter"), QStringLiteral("INTER"),
                                              QStringLiteral(" inter"), QStringLiteral("robotoslab")};
    for (const std::optional<QString> &text : unknown)
        EXPECT_EQ(AppUiFontChoices::fromStorage(text), std::nullopt) << text.value_or("(absent)").toStdString();
}
