/*
 * Checks that a stored typeface name reaches the font families, the theme family and the text
 * styles that the interface reads. The tests write their choice through choose() into one shared
 * AppUiFontSelection, and the static functions and the QML object of AppUiTypographyConstants then
 * reflect it. Nothing is passed to them directly, so the order is always choose first, read
 * afterwards.
 */
#include "common/constants/app_ui_typography_constants.h"
#include "core/utils/app_ui_font_selection.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QSignalSpy>

using namespace quorvalin;

namespace {

class AppUiTypographyConstantsTest : public ::testing::Test {
protected:
    // The selection outlives a single test. TearDown also runs after a failed ASSERT, so a chosen
    // typeface does not leak into the next test.
    void TearDown() override { AppUiFontSelection::resetForTests(); }

    static void choose(std::optional<QString> storedName)
    {
        // std::nullopt stands for nothing stored, which differs from the stored name "system"
        // although both end in the system font.
        AppUiFontSelection::instance().setChoice(AppUiFontChoices::fromStorage(storedName));
    }
};

// Read once the application exists (not at static initialisation).
QString typographySystemFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

TEST_F(AppUiTypographyConstantsTest, familiesOfEveryStoredName)
{
    struct Case {
        std::optional<QString> stored;
        QString family;
        std::optional<QString> platformThemeFamily;
    };
    // The last column is empty whenever the system font applies: the theme then gets no family at
    // all, while the other functions still return the system family by name. Stored names must
    // match in full and in case, so "roboto" does not select "robotoSlab".
    const Case cases[] = {
        {std::nullopt, typographySystemFamily(), std::nullopt},
        {"system", typographySystemFamily(), std::nullopt},
        // Unknown or wrongly cased names are no choice: the system font.
        {"roboto", typographySystemFamily(), std::nullopt},
        {"Inter", typographySystemFamily(), std::nullopt},
        {"inter", "Inter", "Inter"},
        {"outfit", "Outfit", "Outfit"},
        {"robotoSlab", "Roboto Slab", "Roboto Slab"},
        {"jura", "Jura", "Jura"},
        {"exo2", "Exo 2", "Exo 2"},
        {"googleSans", "Google Sans", "Google Sans"},
        {"redHatDisplay", "Red Hat Display", "Red Hat Display"},
        {"spaceGrotesk", "Space Grotesk", "Space Grotesk"},
        {"merriweather", "Merriweather", "Merriweather"},
    };
    // With an empty system family, the system rows would also pass for functions that return
    // nothing.
    ASSERT_FALSE(typographySystemFamily().isEmpty());
    for (const Case &c : cases) {
        choose(c.stored);
        const std::string label = c.stored.value_or("(none)").toStdString();
        EXPECT_EQ(AppUiTypographyConstants::platformFontFamily(), c.family) << label;
        EXPECT_EQ(AppUiTypographyConstants::kitFontFamily(), c.family) << label;
        EXPECT_EQ(AppUiTypographyConstants::platformFontFamilyForSize(8), c.family) << label;
        // Sizes as far apart as 8 and 96 must give the same family, so the size has no influence
        // on it.
        EXPECT_EQ(AppUiTypographyConstants::platformFontFamilyForSize(96), c.family) << label;
        EXPECT_EQ(AppUiTypographyConstants::materialThemeFontFamily(), c.platformThemeFamily) << label;
        EXPECT_EQ(AppUiTypographyConstants::buttonLabel().family(), c.family) << label;
    }
}

TEST_F(AppUiTypographyConstantsTest, previewFamilyIgnoresTheEffectiveChoice)
{
    choose("jura");
    EXPECT_EQ(AppUiTypographyConstants::previewFontFamily(AppUiFontChoice::Merriweather), "Merriweather");
    EXPECT_EQ(AppUiTypographyConstants::previewFontFamily(QStringLiteral("merriweather")), "Merriweather");
    // The capital letter makes this an unknown name. It falls back to the system font, not to the
    // Jura chosen above.
    EXPECT_EQ(AppUiTypographyConstants::previewFontFamily(QStringLiteral("Merriweather")), typographySystemFamily());
    EXPECT_EQ(AppUiTypographyConstants::platformFontFamily(), "Jura");
}

TEST_F(AppUiTypographyConstantsTest, buttonLabelAndHintStyles)
{
    choose("inter");
    const AppTextStyle label = AppUiTypographyConstants::buttonLabel();
    EXPECT_EQ(label, AppTextStyle("Inter", 16, 500, -0.3));
    // The label style carries no colour of its own, unlike the hint styles below.
    EXPECT_FALSE(label.hasColor());
    EXPECT_EQ(label.font().pixelSize(), 16);
    EXPECT_EQ(label.font().weight(), QFont::Medium);
    // QFont keeps the spacing in 1/64 pixel.
    EXPECT_NEAR(label.font().letterSpacing(), -0.3, 1.0 / 64);
    EXPECT_EQ(label.font().capitalization(), QFont::MixedCase);

    // The flag changes only the colour, and the values are those textHint has for dark and light.
    // Without a second argument the size is 15; passing 13 replaces the size and leaves weight and
    // spacing alone.
    EXPECT_EQ(AppUiTypographyConstants::inputHintStyle(true),
              AppTextStyle("Inter", 15, 300, -0.3).withColor(QColor(0x71, 0x80, 0xA0)));
    EXPECT_EQ(AppUiTypographyConstants::inputHintStyle(false, 13),
              AppTextStyle("Inter", 13, 300, -0.3).withColor(QColor(0x94, 0xA3, 0xB8)));
}

TEST_F(AppUiTypographyConstantsTest, qmlPropertiesNotifyWhenTheTypefaceChanges)
{
    AppUiTypographyConstants typography;
    // The spy has to be attached before choose(), since a signal emitted earlier would not be
    // counted.
    QSignalSpy changes(&typography, &AppUiTypographyConstants::fontChanged);
    choose("outfit");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(typography.property("platformFontFamily").toString(), "Outfit");
    choose(std::nullopt);
    // Without a choice the property reads as an empty string, where the static function returns
    // std::nullopt.
    EXPECT_EQ(typography.property("materialThemeFontFamily").toString(), QString());
}
