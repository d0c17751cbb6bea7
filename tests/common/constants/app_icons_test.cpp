/*
 * Checks the icon table from three sides: against a handwritten map of roles and code points,
 * against the QML properties found by reflection, and against the glyphs of the bundled font file.
 * The map is the reference for the first two. The font test walks the table itself, so a wrong
 * code point that the font happens to contain shows in the map comparison instead. The last test
 * checks that the normal font loading brings in the icon family.
 */
#include "common/constants/app_icons.h"

#include "core/app/bundled_fonts.h"
#include "platform/files/asset_directory.h"

#include <QMetaProperty>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quorvalin {
namespace {

const QString kAppIconsFontFile = QStringLiteral("fonts/MaterialDesignIcons/materialdesignicons-webfont.ttf");

// The roles as the screens need them, written out once more so that a slip in the table shows.
const std::map<std::string, char32_t> kAppIconsExpected{
    {"check", 0xF012C},           {"fieldError", 0xF0028},         {"alert", 0xF0028},
    {"info", 0xF02FC},            {"warning", 0xF0026},            {"showPassword", 0xF0208},
    {"hidePassword", 0xF0209},    {"resizeGripTall", 0xF01DD},     {"resizeGripWide", 0xF01DC},
    {"avatar", 0xF0004},          {"clear", 0xF0156},              {"copy", 0xF018F},
    {"chevronDown", 0xF0140},     {"chevronLeft", 0xF0141},        {"chevronRight", 0xF0142},
    {"chevronUp", 0xF0143},       {"navOrders", 0xF10D5},          {"navOrdersSelected", 0xF10D4},
    {"navOffers", 0xF09EE},       {"navOffersSelected", 0xF0219},  {"navConfigurator", 0xF01A7},
    {"navConfiguratorSelected", 0xF01A6}, {"navReports", 0xF154E}, {"navReportsSelected", 0xF154D},
    {"navSettings", 0xF08BB},     {"navSettingsSelected", 0xF0493}, {"connectionLost", 0xF05AA},
    {"retry", 0xF0450},           {"refresh", 0xF0450},            {"arrowUp", 0xF005D},
    {"trash", 0xF01B4},           {"arrowLeft", 0xF004D},          {"search", 0xF0349},
    {"phone", 0xF03F2},           {"pdfDocument", 0xF0226},        {"themeSystem", 0xF00E1},
    {"themeLight", 0xF05A8},      {"themeDark", 0xF0594},          {"image", 0xF02E9},
    {"camera", 0xF0100},          {"accountPlus", 0xF0014},        {"accountRemove", 0xF0015},
    {"save", 0xF0193},            {"deleteForever", 0xF05E8},
    {"add", 0xF0415},             {"remove", 0xF0374},             {"share", 0xF0497},
    {"tankTemplate", 0xF0A1D},    {"billOfMaterials", 0xF0C7F},    {"lock", 0xF0341},
    {"configurator", 0xF01A7},    {"ruler", 0xF0CC2},
    {"settingsParameters", 0xF062E}, {"settingsRawMaterials", 0xF03D7}, {"settingsServices", 0xF0BE0},
    {"settingsCompany", 0xF01D7},    {"settingsArchiveEmail", 0xF01F0}, {"settingsNotifications", 0xF009C},
    {"settingsUsers", 0xF0B58},      {"settingsAnnouncements", 0xF0B23}, {"settingsLanguage", 0xF05CA},
    {"settingsAccessibility", 0xF02E6}, {"settingsAbout", 0xF02FD},  {"signOut", 0xF0343},
    {"listBulleted", 0xF0279}, {"restore", 0xF099B}, {"dragHandle", 0xF01DD},
    {"calendar", 0xF00ED}, {"chartDonut", 0xF07AF},
    {"send", 0xF048A}, {"clockOutline", 0xF0150},
};

// The glyph texts QML reads, by property name (every QString property but the family).
std::map<std::string, QString> appIconsProperties()
{
    std::map<std::string, QString> glyphs;
    AppIcons icons;
    const QMetaObject &meta = AppIcons::staticMetaObject;
    // Starting at propertyOffset() skips what is inherited from QObject, such as objectName, which
    // would otherwise count as a role.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // The family names the typeface and is no glyph; keeping it would break the size
        // comparison with the expected map.
        if (std::string(property.name()) == "fontFamily")
            continue;
        glyphs[property.name()] = property.read(&icons).toString();
    }
    return glyphs;
}

TEST(AppIcons, TableHoldsEveryRoleWithItsCodePoint)
{
    std::map<std::string, char32_t> table;
    // emplace() returns false for a role already present, so a duplicate row fails here instead of
    // vanishing in the map. Two roles may share a code point, as "retry" and "refresh" do with
    // 0xF0450.
    for (const AppIcons::Glyph &glyph : AppIcons::table())
        EXPECT_TRUE(table.emplace(glyph.role, glyph.codePoint).second) << glyph.role;
    // Map equality works both ways: a missing role, an extra role and a changed code point each
    // fail.
    EXPECT_EQ(table, kAppIconsExpected);
}

TEST(AppIcons, EveryPropertyIsOneCodePointOfTheTable)
{
    const std::map<std::string, QString> properties = appIconsProperties();
    // Equal sizes, together with the lookup of each name below, prove that both sets of names are
    // the same.
    ASSERT_EQ(properties.size(), kAppIconsExpected.size());
    for (const auto &[role, text] : properties) {
        SCOPED_TRACE(role);
        // Ends the test before at() below, which throws for an absent role.
        ASSERT_TRUE(kAppIconsExpected.contains(role));
        // Above U+FFFF: a surrogate pair, one code point.
        EXPECT_EQ(text.size(), 2);
        // toUcs4() joins the pair again: "check", 0xF012C, is held as 0xDB80 0xDD2C and must come
        // back as that one value.
        EXPECT_EQ(text.toUcs4(), QList<uint>{uint(kAppIconsExpected.at(role))});
    }
}

TEST(AppIcons, EveryGlyphExistsInTheBundledIconFont)
{
    // Reading the file directly keeps the font database, and any fallback font it might
    // substitute, out of the check.
    const QRawFont font(AssetDirectory::filePath(kAppIconsFontFile), 24);
    ASSERT_TRUE(font.isValid()) << "run scripts/fetch-fonts";
    EXPECT_EQ(font.familyName(), AppIcons::kFontFamily);
    for (const AppIcons::Glyph &glyph : AppIcons::table()) {
        SCOPED_TRACE(glyph.role);
        EXPECT_TRUE(font.supportsCharacter(uint(glyph.codePoint)));
        // A glyph that exists but is empty would draw nothing either.
        const QList<quint32> indexes = font.glyphIndexesForString(AppIcons::glyph(glyph.codePoint));
        // The two code units must give a single glyph index, and first() below needs a list that
        // is not empty.
        ASSERT_EQ(indexes.size(), 1);
        EXPECT_FALSE(font.pathForGlyph(indexes.first()).isEmpty());
    }
}

TEST(AppIcons, TheIconFontIsLoadedWithTheInterfaceFonts)
{
    // This goes through the application's own loading. The comparison is a plain string match, so
    // the registered family name has to equal kFontFamily exactly.
    EXPECT_TRUE(BundledFonts::loadAll().contains(AppIcons::kFontFamily));
}

} // namespace
} // namespace quorvalin
