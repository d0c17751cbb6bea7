/*
 * Pins how the configurator page arranges its controls and preview: which column form applies,
 * where the split lies and how tall the preview is. The first two tests pass the deciding values
 * directly and walk through the edges of the rules. The last one uses the forms that take a window
 * map, which derive those values from the window's size and add the width of the page body. Window
 * width and body width are separate inputs, and the fold rule looks at the body.
 */
#include "features/calculator/pages/tank_configurator/tank_configurator_mosaro_layout.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

using Columns = TankConfiguratorMosaroColumns::Value;
using Mode = ShellNavigationMode::Mode;

// Turns the value into a word so that a failed check prints a readable form. The switch has no
// default, which lets a compiler point out a newly added value; the fallback after it serves
// numbers outside the enum.
const char *configuratorColumnsName(Columns columns)
{
    switch (columns) {
    case Columns::SideBySide: return "sideBySide";
    case Columns::SideBySideSharedScroll: return "sideBySideSharedScroll";
    case Columns::Stacked: return "stacked";
    }
    return "?";
}

QVariantMap configuratorWindow(double width, double height)
{
    return {{QStringLiteral("width"), width}, {QStringLiteral("height"), height}};
}

} // namespace

TEST(TankConfiguratorMosaroLayoutTest, ColumnsFollowTheNavigationModeThenThePhoneRules)
{
    struct Case {
        const char *name;
        bool isPhone;
        bool isPhoneLandscape;
        Mode mode;
        bool multiPane;
        // The limit for a fold is exclusive: 600.5 gives two columns, exactly 600 is stacked. A
        // desktop sidebar ignores the width and keeps two columns even at 300.
        double width;
        Columns expected;
    };
    // The last two cases show that the mode is asked before the phone rules. With a fold rail, 700
    // gives plain side by side although the phone is in landscape with several panes, and 560 is
    // stacked instead of sharing one scroll.
    const Case cases[] = {
        {"desktop sidebar", false, false, Mode::DesktopSidebar, true, 1100, Columns::SideBySide},
        {"desktop sidebar even when narrow", false, false, Mode::DesktopSidebar, false, 300, Columns::SideBySide},
        {"tablet rail", false, false, Mode::TabletLeftRail, true, 900, Columns::SideBySide},
        {"fold above 600", false, false, Mode::FoldRightRail, true, 600.5, Columns::SideBySide},
        {"fold at 600", false, false, Mode::FoldRightRail, true, 600, Columns::Stacked},
        {"fold below 600 not phone", false, false, Mode::FoldRightRail, true, 520, Columns::Stacked},
        {"phone portrait", true, false, Mode::PhoneBottomDock, false, 390, Columns::Stacked},
        {"phone portrait with multi-pane", true, false, Mode::PhoneBottomDock, true, 390, Columns::Stacked},
        {"phone landscape multi-pane", true, true, Mode::PhoneLandscapeLeftRail, true, 700, Columns::SideBySideSharedScroll},
        {"phone landscape single pane", true, true, Mode::PhoneLandscapeLeftRail, false, 700, Columns::Stacked},
        {"phone landscape on a fold", true, true, Mode::FoldRightRail, true, 560, Columns::Stacked},
        {"phone landscape on a wide fold", true, true, Mode::FoldRightRail, true, 700, Columns::SideBySide},
    };
    for (const Case &c : cases) {
        // One side is wrapped in std::string so that the texts are compared; two plain char
        // pointers would be compared by address.
        EXPECT_EQ(configuratorColumnsName(TankConfiguratorMosaroLayout::columnsFor(c.isPhone, c.isPhoneLandscape, c.mode, c.multiPane, c.width)),
                  std::string(configuratorColumnsName(c.expected)))
            << c.name;
    }
}

TEST(TankConfiguratorMosaroLayoutTest, ColumnSplitWithoutAndWithAHinge)
{
    struct Case {
        const char *name;
        std::optional<double> leading;
        double gap;
        TankConfiguratorColumnSplit expected;
    };
    // Without a leading width the gap passed in is dropped, so 20 still gives 16. With one, a gap
    // of 24 is taken over as it is, and a gap of 0 is made up by insets of 8 on either side, which
    // keeps the same 16 between the columns.
    const Case cases[] = {
        {"no split: equal columns, 16 apart", std::nullopt, 0, {std::nullopt, 16, 12, 0, 0, 12}},
        {"no split ignores a gap", std::nullopt, 20, {std::nullopt, 16, 12, 0, 0, 12}},
        {"hinge with a gap", 420.0, 24, {420.0, 24, 12, 0, 0, 12}},
        {"centre line: 8 on either side", 512.0, 0, {512.0, 0, 12, 8, 8, 12}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TankConfiguratorMosaroLayout::columnSplit(c.leading, c.gap), c.expected) << c.name;
}

TEST(TankConfiguratorMosaroLayoutTest, WindowFormsReadTheWindowMap)
{
    EXPECT_EQ(TankConfiguratorMosaroLayout::columnsForWindow(configuratorWindow(1280, 800), 1000), Columns::SideBySide);
    EXPECT_EQ(TankConfiguratorMosaroLayout::columnsForWindow(configuratorWindow(390, 844), 366), Columns::Stacked);
    // 650 wide, not phone-sized: the fold rail; the page body decides.
    EXPECT_EQ(TankConfiguratorMosaroLayout::columnsForWindow(configuratorWindow(650, 900), 546), Columns::Stacked);
    // The body of 796 is above 600, while the 650 window leaves 546 and is stacked.
    EXPECT_EQ(TankConfiguratorMosaroLayout::columnsForWindow(configuratorWindow(900, 900), 796), Columns::SideBySide);

    // A desktop window has no split: equal columns.
    const QVariantMap desktop = TankConfiguratorMosaroLayout::columnSplitForWindow(configuratorWindow(1280, 800), 1000);
    // A missing width reaches QML as a null value, which keeps it apart from a real width of 0.
    EXPECT_TRUE(desktop.value(QStringLiteral("controlsWidth")).isNull());
    EXPECT_EQ(desktop.value(QStringLiteral("columnGap")).toDouble(), 16);
    EXPECT_EQ(desktop.value(QStringLiteral("overhang")).toDouble(), 0);
    // A fold window without a hinge splits at the window's centre, measured on the widened row.
    const QVariantMap fold = TankConfiguratorMosaroLayout::columnSplitForWindow(configuratorWindow(900, 900), 796);
    // 450 is half of the 900 window, not half of the 796 body. The split follows the middle of the
    // window, where a device would fold.
    EXPECT_EQ(fold.value(QStringLiteral("controlsWidth")).toDouble(), 450);
    EXPECT_EQ(fold.value(QStringLiteral("columnGap")).toDouble(), 0);
    EXPECT_EQ(fold.value(QStringLiteral("controlsEndInset")).toDouble(), 8);
    EXPECT_EQ(fold.value(QStringLiteral("previewStartInset")).toDouble(), 8);
    EXPECT_EQ(fold.value(QStringLiteral("overhang")).toDouble(), 12);

    EXPECT_EQ(TankConfiguratorMosaroLayout::previewHeightFor(Columns::SideBySide), 248);
    // Shared scroll has two columns but takes the lower preview of the stacked form.
    EXPECT_EQ(TankConfiguratorMosaroLayout::previewHeightFor(Columns::SideBySideSharedScroll), 206);
    EXPECT_EQ(TankConfiguratorMosaroLayout::previewHeightFor(Columns::Stacked), 206);
}
