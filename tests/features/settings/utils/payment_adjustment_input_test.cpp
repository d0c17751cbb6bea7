/*
 * Follows a payment adjustment from the keystrokes to the stored number and back to the texts
 * shown for it. The sign is kept outside the text: a leading minus is taken out of the field and
 * becomes a flag, and parse puts the two together again. The formatter limits what can be typed,
 * while parse applies the limit of 99 to the value, so a text may stay in the field although a
 * smaller number is stored.
 */
#include "common/app_input/app_input_formatter_bridge.h"
#include "common/app_input/signed_locale_decimal_input_formatter.h"
#include "features/settings/models/payment_type_config.h"
#include "features/settings/utils/payment_adjustment_input.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The field holds the digits without a sign, and the flag carries the sign.
struct TypedAdjustment {
    QString field;
    bool negative = false;
};

// Types text character by character into an empty adjustment field, as the sheet does: the
// formatter filters each edit, then a leading "-" moves into the sign flag.
TypedAdjustment typeAdjustment(const QString &typed, const QString &lang)
{
    // The separator depends on the language, so the same keystrokes can leave different texts in
    // the field.
    const SignedLocaleDecimalInputFormatter formatter(PaymentAdjustmentInput::decimalSeparator(lang),
                                                      PaymentAdjustmentInput::kMaxIntegerDigits,
                                                      PaymentAdjustmentInput::kMaxFractionDigits);
    TypedAdjustment result;
    TextEditValue value;
    for (const QChar c : typed) {
        // The edit is made on a copy because the formatter gets the state before the edit as well
        // as the one after it.
        TextEditValue edited = value;
        edited.text.insert(value.selectionExtent, c);
        // Base and extent are equal, which is a plain caret placed right after the inserted
        // character.
        edited.selectionBase = edited.selectionExtent = value.selectionExtent + 1;
        value = AppInputFormatterBridge::applyFormatters({&formatter}, value, edited, -1);
        // The sign is taken out after every keystroke. For "-5" the minus leaves an empty field
        // with the flag set, and the 5 is then typed into that empty field. The flag is never
        // cleared here.
        if (const std::optional<TextEditValue> stripped = PaymentAdjustmentInput::withoutLeadingSign(value)) {
            value = *stripped;
            result.negative = true;
        }
    }
    result.field = value.text;
    return result;
}

} // namespace

TEST(PaymentAdjustmentInputTest, typedTextAndStoredValue)
{
    struct Case {
        const char *typed;
        const char *lang;
        const char *field;
        bool negative;
        double stored;
    };
    // The second row types the Unicode minus sign, which must work like the hyphen. A third
    // integer digit is dropped, so "123" leaves "12". "99,99" fits the digit limits and stays in
    // the field, but it is stored as 99. In Turkish a typed point turns into the comma, and a
    // second separator is dropped, so "1.2.3" leaves "1.23". A separator on its own is stored as
    // 0.
    const Case cases[] = {
        {"-5", "en", "5", true, -5},
        {"−5", "en", "5", true, -5},
        {"123", "en", "12", false, 12},
        {"99,99", "tr", "99,99", false, 99},
        {"5,", "tr", "5,", false, 5},
        {",", "tr", ",", false, 0},
        {".", "en", ".", false, 0},
        {"3.5", "en", "3.5", false, 3.5},
        {"3.5", "tr", "3,5", false, 3.5},
        {"-2,25", "de", "2,25", true, -2.25},
        {"1.2.3", "en", "1.23", false, 1.23},
        {"a7b", "en", "7", false, 7},
        {"", "en", "", false, 0},
    };
    for (const Case &c : cases) {
        const QString lang = QString::fromLatin1(c.lang);
        const TypedAdjustment typed = typeAdjustment(QString::fromUtf8(c.typed), lang);
        EXPECT_EQ(typed.field, QString::fromUtf8(c.field)) << c.typed << " " << c.lang;
        EXPECT_EQ(typed.negative, c.negative) << c.typed << " " << c.lang;
        // The text goes to parse exactly as the field left it, with the sign passed separately.
        EXPECT_DOUBLE_EQ(PaymentAdjustmentInput::parse(typed.field, lang, typed.negative), c.stored) << c.typed << " " << c.lang;
    }
}

TEST(PaymentAdjustmentInputTest, parseClampsAndRefusesLooseText)
{
    struct Case {
        const char *text;
        const char *lang;
        bool negative;
        double expected;
    };
    // The limit holds in both directions, so 150 becomes 99 or -99. Text that is no number in the
    // given language gives 0 and no error, as "1,5" does in English. EXPECT_DOUBLE_EQ treats 0 and
    // -0 as equal, so the last row does not fix the sign of zero.
    const Case cases[] = {
        {"150", "en", false, 99}, {"150", "en", true, -99}, {"5", "en", true, -5},
        {" 4 ", "en", false, 4},  {"1,5", "en", false, 0},  {"abc", "en", false, 0},
        {"0", "en", true, 0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(PaymentAdjustmentInput::parse(QString::fromUtf8(c.text), QString::fromLatin1(c.lang), c.negative), c.expected)
            << c.text;
    }
}

TEST(PaymentAdjustmentInputTest, signMovesWithTheCaret)
{
    // The caret stands after the minus, at 1. Removing that character has to move it to 0, or the
    // next digit would land behind the 3.
    const std::optional<TextEditValue> stripped = PaymentAdjustmentInput::withoutLeadingSign({QStringLiteral("-35"), 1, 1});
    ASSERT_TRUE(stripped.has_value());
    EXPECT_EQ(*stripped, (TextEditValue{QStringLiteral("35"), 0, 0}));
    EXPECT_EQ(PaymentAdjustmentInput::withoutLeadingSign({QStringLiteral("-"), 1, 1}), (TextEditValue{QString(), 0, 0}));
    // A minus that is not the first character is left alone, and the empty result tells the caller
    // that nothing changed.
    EXPECT_FALSE(PaymentAdjustmentInput::withoutLeadingSign({QStringLiteral("3-"), 2, 2}));
}

TEST(PaymentAdjustmentInputTest, initialTextsAndTileTexts)
{
    struct Case {
        double adjustment;
        const char *lang;
        const char *initial;
        const char *tile;
    };
    // The initial text leaves out the sign, so -3.5 gives "3,5", while the tile shows it. Zero
    // gets no sign on the tile. The place of the percent sign depends on the language: before the
    // digits in Turkish, after them in English and German.
    const Case cases[] = {
        {5, "en", "5", "+5%"},
        {-3.5, "tr", "3,5", "-%3,5"},
        {0, "de", "0", "0 %"},
        {-3, "en", "3", "-3%"},
        {12.25, "de", "12,25", "+12,25 %"},
    };
    for (const Case &c : cases) {
        const QString lang = QString::fromLatin1(c.lang);
        EXPECT_EQ(PaymentAdjustmentInput::initialText(lang, c.adjustment), QString::fromUtf8(c.initial)) << c.adjustment;
        EXPECT_EQ(PaymentTypeConfig(QStringLiteral("A"), c.adjustment).adjustmentDisplayLabelFor(lang), QString::fromUtf8(c.tile))
            << c.adjustment << " " << c.lang;
    }
    EXPECT_EQ(PaymentAdjustmentInput::decimalSeparator(QStringLiteral("tr")), QStringLiteral(","));
    EXPECT_EQ(PaymentAdjustmentInput::decimalSeparator(QStringLiteral("de")), QStringLiteral(","));
    EXPECT_EQ(PaymentAdjustmentInput::decimalSeparator(QStringLiteral("en")), QStringLiteral("."));
}
