/*
 * Compares the chip styles for attributes and order statuses with tables of expected colours, one
 * row for each variant and appearance. Before the colours are compared, the enum's meta-object is
 * used to prove that the table leaves no variant out. Two further tests check rules that hold
 * across variants: how a selected row changes an attribute chip, and which status chip is solid
 * with a white label.
 */
#include "common/constants/mosaro_color_tokens.h"
#include "common/mosaro/mosaro_attribute_chip_style.h"
#include "common/mosaro/mosaro_order_status_chip_style.h"

#include <QMetaEnum>
#include <QSet>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

using Attribute = MosaroAttributeChipVariant;
using Status = MosaroOrderStatusVariant;

// #RRGGBB of a colour, its alpha left out (checked on its own where it matters).
std::string chipRgbOf(const QColor &color)
{
    // Upper case to match the way the tables are written, since QColor gives its hex names in
    // lower case.
    return color.name(QColor::HexRgb).toUpper().toStdString();
}

struct AttributeCase {
    bool isDark;
    Attribute variant;
    const char *background;
    const char *foreground;
};

// Literal values and not tokens, so a changed token shows up here as a failed check. A new variant
// needs a row for light and one for dark.
const AttributeCase kAttributeCases[] = {
    {false, Attribute::Accent, "#E6E9ED", "#2E4568"},
    {false, Attribute::Green, "#E7F6EE", "#15803D"},
    {false, Attribute::Grey, "#E2E4EC", "#64748B"},
    {false, Attribute::Blue, "#E3ECFE", "#0858E6"},
    {false, Attribute::Amber, "#FEF3C7", "#B45309"},
    {false, Attribute::Red, "#FDECEC", "#DC2626"},
    {false, Attribute::Neutral, "#F1F5F9", "#475569"},
    {true, Attribute::Accent, "#12284F", "#0858E6"},
    {true, Attribute::Green, "#10301F", "#4ADE80"},
    {true, Attribute::Grey, "#2E3550", "#94A3B8"},
    {true, Attribute::Blue, "#16305C", "#8EBEFF"},
    {true, Attribute::Amber, "#3A2A10", "#FBBF24"},
    {true, Attribute::Red, "#3A1518", "#F87171"},
    {true, Attribute::Neutral, "#1F2538", "#CBD5E1"},
};

struct StatusCase {
    bool isDark;
    Status variant;
    const char *background;
    // Kept apart from the RGB text because the pending approval chip is translucent: background
    // and label share #EA8A1A and differ only by this alpha, 0.18 in light and 0.32 in dark.
    double backgroundAlpha;
    const char *foreground;
    const char *dot;
};

const StatusCase kStatusCases[] = {
    {false, Status::Accepted, "#E6E9ED", 1, "#2E4568", "#2E4568"},
    {false, Status::Preparing, "#EEF0F6", 1, "#64748B", "#94A3B8"},
    {false, Status::PendingApproval, "#EA8A1A", 0.18, "#EA8A1A", "#EA8A1A"},
    {false, Status::OnHold, "#FCE7F3", 1, "#9D174D", "#BE185D"},
    {false, Status::InProduction, "#FEF3C7", 1, "#B45309", "#D97706"},
    {false, Status::ProductionComplete, "#E7F6EE", 1, "#15803D", "#16A34A"},
    {false, Status::Shipped, "#EDE9FE", 1, "#7C3AED", "#7C3AED"},
    {false, Status::AssemblyComplete, "#16A34A", 1, "#FFFFFF", "#FFFFFF"},
    {true, Status::Accepted, "#12284F", 1, "#0858E6", "#0858E6"},
    {true, Status::Preparing, "#1F2538", 1, "#94A3B8", "#7180A0"},
    {true, Status::PendingApproval, "#EA8A1A", 0.32, "#EA8A1A", "#EA8A1A"},
    {true, Status::OnHold, "#4A1942", 1, "#F9A8D4", "#F472B6"},
    {true, Status::InProduction, "#3A2A10", 1, "#FBBF24", "#F59E0B"},
    {true, Status::ProductionComplete, "#10301F", 1, "#4ADE80", "#1F9D55"},
    {true, Status::Shipped, "#2A1F4A", 1, "#A78BFA", "#A78BFA"},
    {true, Status::AssemblyComplete, "#1F9D55", 1, "#FFFFFF", "#FFFFFF"},
};

// Every value of the enum appears in the table for both appearances.
template <typename Enum, typename Case, std::size_t N> void expectEveryVariantListed(const Case (&cases)[N])
{
    // Needs an enum registered with Qt's meta-object system. Enum appears in no parameter, so
    // callers have to name it; the row type and the array length are deduced.
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    for (const bool isDark : {false, true}) {
        // A fresh set for each appearance, so a light row cannot make up for a missing dark one.
        QSet<int> listed;
        for (const Case &c : cases)
            if (c.isDark == isDark)
                listed.insert(int(c.variant));
        for (int i = 0; i < meta.keyCount(); ++i)
            EXPECT_TRUE(listed.contains(meta.value(i))) << meta.key(i) << (isDark ? " dark" : " light");
    }
}

} // namespace

TEST(MosaroChipStylesTest, everyAttributeVariantHasItsOwnColoursInBothAppearances)
{
    // Comes first because the loop below checks only the rows that exist and would pass over a
    // variant without one.
    expectEveryVariantListed<Attribute>(kAttributeCases);
    for (const AttributeCase &c : kAttributeCases) {
        const MosaroAttributeChipColors colors = MosaroAttributeChipStyle::resolve(c.isDark, c.variant);
        const std::string where = std::to_string(int(c.variant)) + (c.isDark ? " dark" : " light");
        EXPECT_EQ(chipRgbOf(colors.background), c.background) << where;
        EXPECT_EQ(chipRgbOf(colors.foreground), c.foreground) << where;
        EXPECT_EQ(colors.background.alpha(), 255) << where;
    }
}

// Selection replaces the background with the card colour of the same appearance, whatever the
// variant, and must leave the foreground as it was.
TEST(MosaroChipStylesTest, onASelectedRowTheChipStandsOnTheCardAndKeepsItsForeground)
{
    for (const AttributeCase &c : kAttributeCases) {
        const MosaroAttributeChipColors plain = MosaroAttributeChipStyle::resolve(c.isDark, c.variant);
        const MosaroAttributeChipColors selected = MosaroAttributeChipStyle::resolve(c.isDark, c.variant, true);
        EXPECT_EQ(selected.background, MosaroColorTokens::resolve(c.isDark).card()) << int(c.variant);
        EXPECT_EQ(selected.foreground, plain.foreground) << int(c.variant);
    }
}

TEST(MosaroChipStylesTest, everyOrderStatusHasItsOwnBackgroundDotAndLabelInBothAppearances)
{
    expectEveryVariantListed<Status>(kStatusCases);
    for (const StatusCase &c : kStatusCases) {
        const MosaroOrderStatusStyle style = MosaroOrderStatusChipStyle::resolve(c.isDark, c.variant);
        const std::string where = std::to_string(int(c.variant)) + (c.isDark ? " dark" : " light");
        EXPECT_EQ(chipRgbOf(style.background), c.background) << where;
        // The tolerance leaves room for an alpha rounded to 8 bits: 0.32 becomes 82/255, about
        // 0.3216, which is 0.0016 off. A whole step of 1/255, about 0.0039, would be too much.
        EXPECT_NEAR(style.background.alphaF(), c.backgroundAlpha, 0.003) << where;
        EXPECT_EQ(chipRgbOf(style.foreground), c.foreground) << where;
        EXPECT_EQ(chipRgbOf(style.dot), c.dot) << where;
        EXPECT_EQ(style.foreground.alpha(), 255) << where;
        EXPECT_EQ(style.dot.alpha(), 255) << where;
    }
}

// Walks the enum and not the table, so a newly added status is held to the rule as well.
TEST(MosaroChipStylesTest, onlyTheAssemblyCompleteChipIsSolidWithAWhiteLabel)
{
    const QMetaEnum meta = QMetaEnum::fromType<Status>();
    for (const bool isDark : {false, true}) {
        for (int i = 0; i < meta.keyCount(); ++i) {
            const auto variant = Status(meta.value(i));
            const MosaroOrderStatusStyle style = MosaroOrderStatusChipStyle::resolve(isDark, variant);
            const bool whiteLabel = style.foreground == QColor(Qt::white) && style.dot == QColor(Qt::white);
            const bool solid = style.background == MosaroColorTokens::resolve(isDark).success();
            // Works in both directions: the assembly complete chip must have the white label and
            // dot together with the success background, and no other status may have that
            // combination. One of the two alone is allowed.
            EXPECT_EQ(whiteLabel && solid, variant == Status::AssemblyComplete) << meta.key(i) << isDark;
        }
    }
}
