/*
 * Covers the rules for confirming a stage or payment type entry and for cleaning its label.
 * Confirming needs a label that is not blank and, when an existing entry is edited, a real change
 * against the initial state.
 */
#include "features/settings/utils/parameters_list_entry_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(ParametersListEntryRulesTest, stageConfirm)
{
    struct Case {
        const char *label;
        const char *initial;
        bool expected;
    };
    // An empty initial label stands for adding a stage. When editing, the label is trimmed before
    // it is compared, so "  Welding " equals "Welding" and there is nothing to confirm.
    const Case cases[] = {
        {"", "", false},
        {"   ", "", false},
        {"Welding", "", true},
        // Editing: only spaces around the label is no change.
        {"  Welding ", "Welding", false},
        {"Welding", "Welding", false},
        {"Welding 2", "Welding", true},
        {" ", "Welding", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParametersListEntryRules::canConfirmStage(QString::fromUtf8(c.label), QString::fromUtf8(c.initial)), c.expected)
            << "'" << c.label << "' from '" << c.initial << "'";
}

TEST(ParametersListEntryRulesTest, paymentTypeConfirm)
{
    // The initial draft is shared by all rows, and the editing rows differ from it in the part
    // they name.
    const ParametersListEntryRules::PaymentTypeDraft initial{QStringLiteral("Cash"), QStringLiteral("3"), true};
    struct Case {
        const char *name;
        bool editing;
        ParametersListEntryRules::PaymentTypeDraft current;
        bool expected;
    };
    // One changed part is enough to confirm an edit, but a blank label blocks it even though the
    // digits went from 3 to 4. When adding, the label decides, and an adjustment of "0" is
    // accepted.
    const Case cases[] = {
        {"unchanged", true, initial, false},
        {"spaces around the label", true, {QStringLiteral(" Cash "), QStringLiteral("3"), true}, false},
        {"sign flipped", true, {QStringLiteral("Cash"), QStringLiteral("3"), false}, true},
        {"digits changed", true, {QStringLiteral("Cash"), QStringLiteral("3,5"), true}, true},
        {"label changed", true, {QStringLiteral("Card"), QStringLiteral("3"), true}, true},
        {"blank label", true, {QStringLiteral("  "), QStringLiteral("4"), true}, false},
        {"adding a label", false, {QStringLiteral("Cash"), QStringLiteral("0"), false}, true},
        {"adding without a label", false, {QString(), QStringLiteral("0"), false}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParametersListEntryRules::canConfirmPaymentType(c.editing, initial, c.current), c.expected) << c.name;
}

TEST(ParametersListEntryRulesTest, labelsAreTrimmedAndCut)
{
    const QString fifty(50, QLatin1Char('a'));
    struct Case {
        QString text;
        QString expected;
    };
    // Trimming comes before the cut: in the third row, cutting first would spend two of the 50
    // places on the spaces and keep 48 letters. The last row shows that the limit counts visible
    // characters and not UTF-16 units: 49 letters plus "e" with its combining accent are 50
    // characters in 51 units, and only the "x" is dropped.
    const Case cases[] = {
        {QStringLiteral("  Cash  "), QStringLiteral("Cash")},
        {fifty + QStringLiteral("bcd"), fifty},
        {QStringLiteral("  ") + fifty + QStringLiteral("b"), fifty},
        // An accent stays with its letter at the cut.
        {QString(49, QLatin1Char('a')) + QStringLiteral("e\u0301x"), QString(49, QLatin1Char('a')) + QStringLiteral("e\u0301")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParametersListEntryRules::cleanLabel(c.text), c.expected) << c.text.toStdString();
}
