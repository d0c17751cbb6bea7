/*
 * Feeds tank module counts to the validator and compares the message list it returns with literal
 * texts, order included. The first test walks a table that sets cases on a limit beside cases just
 * past it, the second asks for the messages without the height-area rules, and the third repeats a
 * few cases in Turkish and German. The interface language is state the tests share through a
 * static setter, so the fixture puts English back before and after each test.
 */
#include "features/calculator/services/tank_validator.h"

#include "core/utils/translation_language.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorvalin;

namespace {

// The third test leaves the language at its last case, so English is restored on both sides:
// TearDown cleans up after a switch, and SetUp protects the English literals from whatever ran
// earlier.
class TankValidatorTest : public ::testing::Test {
protected:
    void SetUp() override { TranslationLanguage::set(QStringLiteral("en")); }
    void TearDown() override { TranslationLanguage::set(QStringLiteral("en")); }
};

// aFull, aHalf, bFull, bHalf, hFull, hHalf.
TankModuleCounts validatorTank(int aFull, int aHalf, int bFull, int bHalf, int hFull, int hHalf)
{
    // A half count adds 0.5 to its axis, so hFull 3 with hHalf 1 is a height of 3.5 and aFull 0
    // with aHalf 1 is a width of 0.5.
    return TankModuleCounts{aFull, aHalf, bFull, bHalf, hFull, hHalf};
}

// The expected texts are spelled out with their numbers instead of being built from the
// validator's limits, so a changed limit or a broken placeholder makes the comparison fail.
const char *const kValidatorHeight = "Vertical layer count can be at most 4.";
const char *const kValidatorHeightHalf = "Vertical layer count with half module can be at most 3.5.";
const char *const kValidatorLength = "Length (Axis A) can be at most 30 modules.";
const char *const kValidatorWidth = "Width (Axis B) can be at most 30 modules.";
const char *const kValidatorFootprint = "Tank must be at least 0.5 modules wide in both Axis A and B.";
const char *const kValidatorMinHeight = "Tank height (h) must be at least 1 module.";
const char *const kValidator3Footprint = "Tanks higher than 3 floors must have at least a 2x2 footprint.";
const char *const kValidator1Footprint = "Tanks higher than 1 floor must have at least a 1x1 footprint.";

// Gives the literals the same type as the validator's result. QStringList equality covers length
// and order, so a missing, extra or misplaced message fails the case.
QStringList validatorTexts(const std::vector<const char *> &texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

} // namespace

TEST_F(TankValidatorTest, givesTheMessagesOfTheRulesThatHoldInOrder)
{
    struct Case {
        const char *name;
        TankModuleCounts tank;
        std::vector<const char *> expected;
        // True where the expected texts include one of the two footprint rules that depend on
        // height; the plain minimum-width message does not count.
        bool heightArea;
    };
    // For the height-area rules the smaller side decides. 0.5x2 at height 2 is over 1 floor with a
    // side under 1, so the 1x1 rule speaks, but it is not over 3 floors. 1x1.5 at height 3.5 is
    // the reverse: over 3 floors with sides under 2, yet both sides reach 1.
    const Case cases[] = {
        {"default 2x2x2", validatorTank(2, 0, 2, 0, 2, 0), {}, false},
        {"4 full layers: at the limit", validatorTank(2, 0, 2, 0, 4, 0), {}, false},
        {"5 full layers", validatorTank(2, 0, 2, 0, 5, 0), {kValidatorHeight}, false},
        {"3.5 layers: at the half limit", validatorTank(2, 0, 2, 0, 3, 1), {}, false},
        {"4.5 layers", validatorTank(2, 0, 2, 0, 4, 1), {kValidatorHeightHalf}, false},
        {"length 30: at the limit", validatorTank(30, 0, 2, 0, 2, 0), {}, false},
        {"length 30.5", validatorTank(30, 1, 2, 0, 2, 0), {kValidatorLength}, false},
        {"width 31", validatorTank(2, 0, 31, 0, 2, 0), {kValidatorWidth}, false},
        {"A is one half module", validatorTank(0, 1, 2, 0, 1, 0), {}, false},
        {"A is nothing", validatorTank(0, 0, 2, 0, 1, 0), {kValidatorFootprint}, false},
        {"B is nothing", validatorTank(2, 0, 0, 0, 1, 0), {kValidatorFootprint}, false},
        {"half layer only", validatorTank(2, 0, 2, 0, 0, 1), {kValidatorMinHeight}, false},
        {"1x1, H 4", validatorTank(1, 0, 1, 0, 4, 0), {kValidator3Footprint}, true},
        {"1x2, H 3: at the limit", validatorTank(1, 0, 2, 0, 3, 0), {}, false},
        {"0.5x2, H 2: rule 7 only", validatorTank(0, 1, 2, 0, 2, 0), {kValidator1Footprint}, true},
        {"0.5x2, H 1: at the limit", validatorTank(0, 1, 2, 0, 1, 0), {}, false},
        {"1x1.5, H 3.5: rule 6 only", validatorTank(1, 0, 1, 1, 3, 1), {kValidator3Footprint}, true},
        {"0.5x0.5, H 4: both height-area rules",
         validatorTank(0, 1, 0, 1, 4, 0),
         {kValidator3Footprint, kValidator1Footprint},
         true},
        {"every size rule at once, then the height-area rule",
         validatorTank(31, 0, 0, 0, 5, 0),
         {kValidatorHeight, kValidatorLength, kValidatorFootprint, kValidator3Footprint, kValidator1Footprint},
         true},
        {"nothing at all", validatorTank(0, 0, 0, 0, 0, 0), {kValidatorFootprint, kValidatorMinHeight}, false},
    };
    const TankValidator validator;
    for (const Case &c : cases) {
        EXPECT_EQ(validator.validate(c.tank), validatorTexts(c.expected)) << c.name;
        // The flag is asked for separately from the messages, so the two answers must agree on
        // each tank.
        EXPECT_EQ(TankValidator::hasHeightAreaError(c.tank), c.heightArea) << c.name;
    }
}

TEST_F(TankValidatorTest, sizeMessagesLeaveTheHeightAreaRulesOut)
{
    const TankValidator validator;
    // A 1x1 tank of height 4 gets the 2x2 footprint message from validate(), as the table above
    // shows; here the same tank must give an empty list.
    EXPECT_TRUE(validator.validateWithoutHeightArea(validatorTank(1, 0, 1, 0, 4, 0)).isEmpty());
    // The length of 30.5 breaks a size rule and the 1x1-wide, 4-high shape breaks a height-area
    // rule; the length message alone may remain.
    EXPECT_EQ(validator.validateWithoutHeightArea(validatorTank(30, 1, 1, 0, 4, 0)), validatorTexts({kValidatorLength}));
}

TEST_F(TankValidatorTest, limitsAreWrittenIntoTheTextOfTheInterfaceLanguage)
{
    struct Case {
        const char *language;
        TankModuleCounts tank;
        const char *expected;
    };
    // The Turkish case has 4.5 layers, so the half-module wording with its limit 3.5 is due, while
    // the German 5 full layers bring the whole-number limit 4. Both number forms are thus seen
    // inside translated text.
    const Case cases[] = {
        {"tr", validatorTank(2, 0, 2, 0, 4, 1), "Yarım modüllü dikey kat sayısı en fazla 3.5 olabilir."},
        {"de", validatorTank(2, 0, 2, 0, 5, 0), "Die Anzahl der vertikalen Lagen darf höchstens 4 betragen."},
        {"de", validatorTank(2, 0, 40, 0, 2, 0), "Die Breite (Achse B) darf höchstens 30 Module betragen."},
    };
    for (const Case &c : cases) {
        // The language has to be set before validate() runs, because the returned strings are
        // already translated.
        TranslationLanguage::set(QString::fromLatin1(c.language));
        EXPECT_EQ(TankValidator().validate(c.tank), QStringList{QString::fromUtf8(c.expected)}) << c.language;
    }
}
