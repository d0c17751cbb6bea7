/*
 * Checks how the user form picks one of four layouts from a width and three flags, and what a
 * layout then means for the content width, the centring and a single-column body. Both tests run
 * rows of inputs through functions of UserFormPageLayout, and a trace on each row tells which
 * inputs failed.
 */
#include "features/settings/utils/user_form_page_layout.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

using FormLayout = UserFormPageLayout::Layout;

// Gives the layouts as words, so that a failing EXPECT_STREQ prints names rather than enum
// numbers; a value outside the four cases falls through to "?".
const char *formLayoutName(FormLayout layout)
{
    switch (layout) {
    case FormLayout::PhoneLandscape:
        return "PhoneLandscape";
    case FormLayout::MosaroMobile:
        return "MosaroMobile";
    case FormLayout::Wide:
        return "Wide";
    case FormLayout::Mobile:
        return "Mobile";
    }
    return "?";
}

} // namespace

TEST(UserFormPageLayoutTest, TheFirstMatchingLayoutWinsAndOnlyAFormWithEditablePermissionsIsWide)
{
    struct Case {
        double width;
        bool canEditPermissions;
        bool phoneLandscape;
        bool mosaroChrome;
        FormLayout expected;
    };
    // The width limit lies between 640 and 641. With permissions and no other flag, 640 is Mobile
    // and 641 is Wide; with the landscape flag added, 641 gives PhoneLandscape while 640 drops
    // back to Mobile.
    const Case cases[] = {
        {640, true, false, false, FormLayout::Mobile},
        {641, true, false, false, FormLayout::Wide},
        {641, true, true, false, FormLayout::PhoneLandscape},
        // A landscape phone goes before the composition chrome, but only when wide.
        {641, true, true, true, FormLayout::PhoneLandscape},
        {640, true, true, true, FormLayout::MosaroMobile},
        {640, true, true, false, FormLayout::Mobile},
        {1400, true, false, true, FormLayout::MosaroMobile},
        // One's own form (or the root user's) has no permissions: never wide.
        {1400, false, false, false, FormLayout::Mobile},
        {1400, false, true, false, FormLayout::Mobile},
        {1400, false, true, true, FormLayout::MosaroMobile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << ", permissions " << c.canEditPermissions << ", phone landscape "
                                        << c.phoneLandscape << ", chrome " << c.mosaroChrome);
        EXPECT_STREQ(formLayoutName(UserFormPageLayout::choose(c.width, c.canEditPermissions, c.phoneLandscape, c.mosaroChrome)),
                     formLayoutName(c.expected));
    }
}

TEST(UserFormPageLayoutTest, AWideLayoutWithoutTheChromeIsCentredAtMost1000WideAndTheOthersTakeTheWholeBody)
{
    struct Case {
        FormLayout layout;
        bool mosaroChrome;
        double available;
        double width;
        bool centred;
        bool singleColumnBody;
    };
    // The cap of 1000 applies to the Wide and PhoneLandscape rows without chrome: 1400 becomes
    // 1000, but 800 stays 800 and still counts as centred. With chrome, PhoneLandscape keeps its
    // full 1200.
    const Case cases[] = {
        {FormLayout::Wide, false, 1400, 1000, true, false},
        {FormLayout::Wide, false, 800, 800, true, false},
        {FormLayout::PhoneLandscape, false, 1200, 1000, true, false},
        {FormLayout::PhoneLandscape, true, 1200, 1200, false, false},
        {FormLayout::MosaroMobile, true, 1400, 1400, false, false},
        {FormLayout::Mobile, false, 600, 600, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << formLayoutName(c.layout) << ", chrome " << c.mosaroChrome << ", available " << c.available);
        EXPECT_EQ(UserFormPageLayout::contentWidth(c.available, c.layout, c.mosaroChrome), c.width);
        EXPECT_EQ(UserFormPageLayout::isCentred(c.layout, c.mosaroChrome), c.centred);
        EXPECT_EQ(UserFormPageLayout::usesSingleColumnBody(c.layout, c.mosaroChrome), c.singleColumnBody);
    }
}
