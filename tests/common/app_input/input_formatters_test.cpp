#include "common/app_input/app_input_formatter_bridge.h"
#include "common/app_input/app_upper_case_text_formatter.h"
#include "common/app_input/signed_locale_decimal_input_formatter.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// A value as the field reports it after typing: the caret after the new text.
TextEditValue typed(const QString &text)
{
    return TextEditValue::withCaretAtEnd(text);
}

struct DecimalCase {
    const char *name;
    QString separator;
    QString input;
    QString expected;
};

class DecimalFormatterTable : public ::testing::TestWithParam<DecimalCase> {};

} // namespace

TEST_P(DecimalFormatterTable, keepsASignedDecimalOfTwoAndTwoDigits)
{
    const DecimalCase &c = GetParam();
    const SignedLocaleDecimalInputFormatter formatter(c.separator, 2, 2);
    const TextEditValue result = formatter.formatEditUpdate(typed(QString()), typed(c.input));
    EXPECT_EQ(result.text, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DecimalFormatterTable,
    ::testing::Values(
        DecimalCase{"third_fraction_digit_dropped", ",", "12.345", "12,34"},
        DecimalCase{"second_separator_dropped", ",", "1,2,3", "1,23"},
        DecimalCase{"trailing_minus_dropped", ",", "5-", "5"},
        DecimalCase{"minus_sign_becomes_hyphen", ",", QString(QChar(0x2212)) + "7", "-7"},
        DecimalCase{"en_dash_becomes_hyphen", ",", QString(QChar(0x2013)) + "7", "-7"},
        DecimalCase{"small_hyphen_becomes_hyphen", ",", QString(QChar(0xFE63)) + "7", "-7"},
        DecimalCase{"maqaf_becomes_hyphen", ",", QString(QChar(0x05BE)) + "7", "-7"},
        DecimalCase{"second_minus_dropped", ",", "--1", "-1"},
        DecimalCase{"third_integer_digit_dropped", ",", "123", "12"},
        DecimalCase{"letters_dropped", ",", "abc", ""},
        DecimalCase{"leading_separator_kept", ",", ".5", ",5"},
        DecimalCase{"comma_becomes_full_stop", ".", "3,25", "3.25"},
        DecimalCase{"negative_decimal", ".", "-9.5", "-9.5"},
        DecimalCase{"empty_separator_still_counts", "", "1.234", "123"},
        DecimalCase{"arabic_indic_digits_dropped", ",", QString::fromUtf8("\u0663\u0664"), ""},
        DecimalCase{"fullwidth_digits_dropped", ",", QString::fromUtf8("\uFF11\uFF12"), ""}),
    [](const ::testing::TestParamInfo<DecimalCase> &info) { return std::string(info.param.name); });

TEST(SignedLocaleDecimalInputFormatterTest, anAcceptedEditIsReturnedUnchanged)
{
    const SignedLocaleDecimalInputFormatter formatter(",", 2, 2);
    // A selection in the middle of a valid text stays as it is.
    const TextEditValue edited{"-1,5", 1, 3};
    EXPECT_EQ(formatter.formatEditUpdate(typed("-1,"), edited), edited);
}

TEST(SignedLocaleDecimalInputFormatterTest, theCaretIsClampedNotMovedBackOverDroppedCharacters)
{
    const SignedLocaleDecimalInputFormatter formatter(",", 2, 2);
    struct Case {
        TextEditValue edited;
        TextEditValue expected;
    };
    const Case cases[] = {
        // A third integer digit typed at the end: the text as it was, the caret at its end.
        {{"123", 3, 3}, {"12", 2, 2}},
        // A letter typed at the start: the caret stays at 1, not shifted back to 0.
        {{"x12", 1, 1}, {"12", 1, 1}},
        // A letter typed in the middle of "1,5": the caret stays after it (clamped to 3).
        {{"1,x5", 3, 3}, {"1,5", 3, 3}},
        // A selection beyond the shorter text is clamped at both ends.
        {{"ab12cd", 2, 6}, {"12", 2, 2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatter.formatEditUpdate(typed("12"), c.edited), c.expected) << c.edited.text.toStdString();
}

TEST(SignedLocaleDecimalInputFormatterTest, pastedTextOfAnyLengthAndScriptKeepsOnlyItsCharacters)
{
    const SignedLocaleDecimalInputFormatter formatter(",", 2, 2);
    const QString mixed = QString::fromUtf8("Ünïcödé текст ١٢٣ 漢字 😀🇹🇷 -4,5e+10 \u200F\t\n") + QChar(0) + "7";
    QString huge;
    for (int i = 0; i < 20000; ++i)
        huge += mixed;
    const QRegularExpression allowed(QStringLiteral("^-?[0-9]{0,2}(,[0-9]{0,2})?$"));
    for (const QString &pasted : {mixed, huge, QString(QChar(0xD83D)) /* lone surrogate */}) {
        const TextEditValue result = formatter.formatEditUpdate(typed("1"), typed(pasted));
        EXPECT_TRUE(allowed.match(result.text).hasMatch()) << result.text.toStdString();
        EXPECT_LE(result.selectionExtent, result.text.size());
    }
}

TEST(AppUpperCaseTextFormatterTest, capitalisesWithThePlainCapitalIAndKeepsTheCaret)
{
    const AppUpperCaseTextFormatter formatter;
    struct Case {
        TextEditValue edited;
        TextEditValue expected;
    };
    const Case cases[] = {
        {{"istanbul", 3, 3}, {"ISTANBUL", 3, 3}},
        {{QString::fromUtf8("ığüşöç"), 0, 6}, {QString::fromUtf8("IĞÜŞÖÇ"), 0, 6}},
        {{QString::fromUtf8("straße"), 6, 6}, {QString::fromUtf8("STRASSE"), 6, 6}},
        // A letter that grows at the end: the caret stays inside the text.
        {{QString::fromUtf8("ß"), 1, 1}, {"SS", 1, 1}},
        {{"", 0, 0}, {"", 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatter.formatEditUpdate(typed(""), c.edited), c.expected) << c.edited.text.toStdString();
    // Turkish casing would give the dotted capital; the field must not.
    ASSERT_EQ(QLocale(QStringLiteral("tr")).toUpper(QStringLiteral("i")), QString::fromUtf8("İ"));
    EXPECT_EQ(formatter.formatEditUpdate(typed(""), typed("i")).text, QStringLiteral("I"));
}

TEST(AppUpperCaseTextFormatterTest, aTextAreaAddsOneUpperCaseFormatterOnlyForCharacterCapitalisation)
{
    AppUpperCaseTextFormatter constant;
    SignedLocaleDecimalInputFormatter decimal;
    AppUpperCaseTextFormatter callers;
    EXPECT_EQ(constant.appendedWhenNeeded({&decimal}, false), (QList<QObject *>{&decimal}));
    EXPECT_EQ(constant.appendedWhenNeeded({&decimal}, true), (QList<QObject *>{&decimal, &constant}));
    EXPECT_EQ(constant.appendedWhenNeeded({}, true), (QList<QObject *>{&constant}));
    EXPECT_EQ(constant.appendedWhenNeeded({&callers, &decimal}, true), (QList<QObject *>{&callers, &decimal}));
}

TEST(AppInputFormatterBridgeTest, formattersRunInOrderThenTheLengthLimit)
{
    const AppUpperCaseTextFormatter upper;
    const SignedLocaleDecimalInputFormatter decimal(".", 3, 2);
    // Decimal first drops the letters; upper case then has nothing to do.
    EXPECT_EQ(AppInputFormatterBridge::applyFormatters({&decimal, &upper}, typed(""), typed("a1b2"), -1).text, "12");
    // The limit applies to the formatted text: "ß" grows to "SS" and is then cut.
    EXPECT_EQ(AppInputFormatterBridge::applyFormatters({&upper}, typed("AB"), typed(QString::fromUtf8("abß")), 3),
              (TextEditValue{"ABS", 3, 3}));
}

TEST(AppInputFormatterBridgeTest, theLengthLimitCountsCharactersAsTheUserSeesThem)
{
    struct Case {
        const char *name;
        TextEditValue old;
        TextEditValue edited;
        int maxLength;
        TextEditValue expected;
    };
    const QString emoji = QString::fromUtf8("😀"); // two code units, one character
    const QString accented = QStringLiteral("e\u0301"); // e + combining acute: one character
    const Case cases[] = {
        {"no_limit", typed(""), typed("abcdef"), -1, typed("abcdef")},
        {"within", typed("ab"), typed("abc"), 3, typed("abc")},
        {"paste_cut", typed(""), typed("abcdef"), 3, {"abc", 3, 3}},
        {"full_field_keeps_old", {"abc", 1, 1}, {"aXbc", 2, 2}, 3, {"abc", 1, 1}},
        {"surrogate_pair_counts_once", typed(""), typed(emoji + emoji + emoji), 2, {emoji + emoji, 4, 4}},
        {"combining_mark_stays_with_letter", typed(""), typed(accented + accented + "x"), 2,
         {accented + accented, 4, 4}},
        {"zero", typed(""), typed("a"), 0, {"", 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppInputFormatterBridge::limitLength(c.old, c.edited, c.maxLength), c.expected) << c.name;
}
