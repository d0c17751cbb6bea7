#include "features/auth/widgets/auth_form_field_rules.h"
#include "features/auth/widgets/auth_form_layout_rules.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

AppShellMediaQuery authWindowOf(double width, double height)
{
    AppShellMediaQuery query;
    query.size = QSizeF(width, height);
    return query;
}

} // namespace

TEST(AuthFormLayoutRulesTest, TwoColumnsOnlyOnLandscapeRailWindowsWithRoomForPanes)
{
    const struct {
        const char *name;
        double width;
        double height;
        bool twoColumns;
    } cases[] = {
        {"widest fold-rail window", 1023, 700, true},
        {"desktop sidebar from 1024", 1024, 700, false},
        {"desktop", 1280, 800, false},
        {"phone landscape", 844, 390, true},
        {"phone portrait", 390, 844, false},
        {"square", 800, 800, false},
        {"portrait wide enough for panes", 900, 1000, false},
        {"fold rail without room for two panes", 700, 520, false},
        {"small phone landscape without room", 640, 360, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AuthFormLayoutRules::usesTwoColumnLayoutOf(authWindowOf(c.width, c.height)), c.twoColumns) << c.name;
        EXPECT_EQ(AuthFormLayoutRules::usesTwoColumnLayout(QVariantMap{{QStringLiteral("width"), c.width},
                                                                       {QStringLiteral("height"), c.height}}),
                  c.twoColumns)
            << c.name << " (from QML)";
    }
}

TEST(AuthFormLayoutRulesTest, ScrollPaddingCentringAndMinimumHeight)
{
    const struct {
        const char *name;
        double safeTop;
        double safeBottom;
        bool centring;
        bool twoColumns;
        double keyboard;
        double top;
        double bottom;
        bool centred;
        double minimumHeight; // of an 800 high body
    } cases[] = {
        {"sign-in, one column", 0, 0, true, false, 0, 16, 32, true, 752},
        {"sign-in, one column with safe areas", 24, 34, true, false, 0, 40, 66, true, 694},
        {"sign-in, two columns: the larger of both", 24, 34, true, true, 0, 66, 66, true, 668},
        {"two columns, tall top inset", 60, 0, true, true, 0, 76, 76, true, 648},
        {"sub-page, two columns without centring", 56, 0, false, true, 0, 72, 32, true, 696},
        {"sub-page, one column", 56, 0, false, false, 0, 72, 32, false, 696},
        {"keyboard open: top-aligned, no minimum", 0, 0, true, false, 300, 16, 32, false, 0},
        {"keyboard open in two columns", 24, 34, true, true, 1, 66, 66, false, 0},
    };
    for (const auto &c : cases) {
        const EdgeInsets padding = AuthFormLayoutRules::scrollPadding(EdgeInsets(5, c.safeTop, 7, c.safeBottom), c.centring, c.twoColumns);
        EXPECT_DOUBLE_EQ(padding.left(), 12) << c.name;
        EXPECT_DOUBLE_EQ(padding.right(), 12) << c.name;
        EXPECT_DOUBLE_EQ(padding.top(), c.top) << c.name;
        EXPECT_DOUBLE_EQ(padding.bottom(), c.bottom) << c.name;
        EXPECT_EQ(AuthFormLayoutRules::centresContent(c.keyboard, c.centring, c.twoColumns), c.centred) << c.name;
        EXPECT_DOUBLE_EQ(AuthFormLayoutRules::minimumContentHeight(800, padding, c.keyboard), c.minimumHeight) << c.name;
    }
    // A body shorter than its padding never asks for a negative height.
    EXPECT_DOUBLE_EQ(AuthFormLayoutRules::minimumContentHeight(40, EdgeInsets(12, 16, 12, 32), 0), 0);
}

TEST(AuthFormFieldRulesTest, KeyboardOfEachField)
{
    const struct {
        const char *name;
        int specAction;
        int index;
        int count;
        int expected;
    } actions[] = {
        {"first of two, none given", AuthFormFieldRules::kNoAction, 0, 2, Qt::EnterKeyNext},
        {"last of two, none given", AuthFormFieldRules::kNoAction, 1, 2, Qt::EnterKeyDone},
        {"only field", AuthFormFieldRules::kNoAction, 0, 1, Qt::EnterKeyDone},
        {"given done before the last", Qt::EnterKeyDone, 0, 3, Qt::EnterKeyDone},
        {"given next on the last", Qt::EnterKeyNext, 2, 3, Qt::EnterKeyNext},
    };
    for (const auto &c : actions)
        EXPECT_EQ(AuthFormFieldRules::keyboardAction(c.specAction, c.index, c.count), c.expected) << c.name;

    EXPECT_EQ(AuthFormFieldRules::keyboardType(true, false), AppInputKeyboard::Type::Email);
    EXPECT_EQ(AuthFormFieldRules::keyboardType(false, true), AppInputKeyboard::Type::Text);
    EXPECT_EQ(AuthFormFieldRules::capitalization(true, false), AppInputKeyboard::Capitalization::None);
    EXPECT_EQ(AuthFormFieldRules::capitalization(false, true), AppInputKeyboard::Capitalization::None);
    EXPECT_EQ(AuthFormFieldRules::capitalization(false, false), AppInputKeyboard::Capitalization::Sentences);
}

TEST(AuthFormFieldRulesTest, AnAutofillGroupOnlyWhenSomeFieldHasHints)
{
    EXPECT_FALSE(AuthFormFieldRules::usesAutofillGroup({}));
    EXPECT_FALSE(AuthFormFieldRules::usesAutofillGroup({QStringList(), QStringList()}));
    EXPECT_TRUE(AuthFormFieldRules::usesAutofillGroup({QStringList(), QStringList{QStringLiteral("password")}}));
    EXPECT_TRUE(AuthFormFieldRules::usesAutofillGroup({QVariantList{QStringLiteral("email")}}));
}
