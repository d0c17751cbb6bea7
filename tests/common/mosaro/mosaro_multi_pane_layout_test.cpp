/*
 * Checks when a window has room for several panes side by side and which chrome and modal form a
 * window size gets. Each case is turned into an AppShellMediaQuery, the only window description
 * the rules receive, so no real window is opened. The multi-pane answer is checked with and
 * without the single-pane scope.
 */
#include "common/mosaro/mosaro_multi_pane_layout.h"
#include "common/mosaro/mosaro_phone_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

struct ShouldUseCase {
    const char *name;
    bool insideSinglePaneScope;
    QSizeF size;
    double rightViewPadding;
    bool withHinge;
    bool expected;
};

// Builds the window of a case. The hinge is a full-height strip 20 wide around the middle: for a
// width of 1400 it covers 690 to 710.
AppShellMediaQuery shouldUseQuery(const ShouldUseCase &c)
{
    AppShellMediaQuery query;
    query.size = c.size;
    query.viewPadding = QMarginsF(0, 0, c.rightViewPadding, 0);
    if (c.withHinge) {
        AppShellDisplayFeature hinge;
        hinge.bounds = QRectF(c.size.width() / 2 - 10, 0, 20, c.size.height());
        query.displayFeatures = {hinge};
    }
    return query;
}

// The rail border lies at 625 of free width: 705 - 80 = 625 is enough, 704 - 80 = 624 is not.
// Padding on the rail's side overlaps the 80 and is not added to it, so 705 with padding 80 still
// passes, while 724 - 100 = 624 fails.
TEST(MosaroMultiPaneLayoutTest, ShouldUse)
{
    const std::vector<ShouldUseCase> cases = {
        {"desktop sidebar", false, {1280, 800}, 0, false, true},
        {"desktop sidebar, single-pane scope", true, {1280, 800}, 0, false, false},
        {"rail window, room for two", false, {705, 800}, 0, false, true},
        {"rail window, one short", false, {704, 800}, 0, false, false},
        // In the fold mode only the padding beyond the 80-wide rail counts.
        {"rail window, padding under the rail", false, {705, 800}, 80, false, true},
        {"rail window, padding beyond the rail", false, {724, 800}, 100, false, false},
        {"phone portrait", false, {500, 850}, 0, false, false},
        {"folding window with a hinge", false, {1400, 900}, 0, true, true},
        {"folding window, single-pane scope", true, {1400, 900}, 0, true, false},
    };
    for (const ShouldUseCase &c : cases) {
        const AppShellMediaQuery query = shouldUseQuery(c);
        EXPECT_EQ(MosaroMultiPaneLayout::shouldUse(c.insideSinglePaneScope, query), c.expected) << c.name;
        // windowShouldUse ignores the scope. The shortcut holds because the single-pane rows here
        // are wide enough otherwise; a narrow window with the scope set would need an expected
        // value of its own.
        EXPECT_EQ(MosaroMultiPaneLayout::windowShouldUse(query), c.expected || c.insideSinglePaneScope) << c.name;
    }
}

TEST(MosaroMultiPaneLayoutTest, PhoneLayoutRules)
{
    AppShellMediaQuery phone;
    phone.size = QSizeF(500, 850);
    AppShellMediaQuery desktop;
    desktop.size = QSizeF(1280, 800);
    AppShellMediaQuery narrowDesktop;
    narrowDesktop.size = QSizeF(700, 800);

    EXPECT_TRUE(MosaroPhoneLayout::usesPhoneChrome(phone));
    EXPECT_FALSE(MosaroPhoneLayout::usesPhoneChrome(desktop));
    for (const AppShellMediaQuery &query : {phone, desktop, narrowDesktop})
        EXPECT_TRUE(MosaroPhoneLayout::usesSubpageChrome(query)) << query.size.width();

    EXPECT_TRUE(MosaroPhoneLayout::usesModalPresentation(phone, false));
    EXPECT_TRUE(MosaroPhoneLayout::usesModalPresentation(desktop, false));
    EXPECT_FALSE(MosaroPhoneLayout::usesModalPresentation(desktop, true));
    // The answer does not follow the width in one direction: with the same flag, 500 and 1280 get
    // the modal presentation and 700 between them does not.
    EXPECT_FALSE(MosaroPhoneLayout::usesModalPresentation(narrowDesktop, false));
}

} // namespace
} // namespace quorvalin
