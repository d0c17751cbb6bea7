/*
 * Feeds before and after texts to an amount formatter and checks that grouping and decimal marks
 * follow the language set on it. One formatter serves all rows, so the language is switched
 * between edits, and a separate test covers the change signal.
 */
#include "common/app_input/locale_number_input_formatter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

struct AmountEditCase {
    const char *language;
    QString before;
    QString after;
    QString expected;
};

TEST(LocaleNumberInputFormatter, AmountsFollowTheNumberLanguageItIsGiven)
{
    // The fourth digit makes "1234" into "1.234" in Turkish, while English keeps "1,250.5". In
    // German a second decimal comma is dropped, so "1.250,5," ends as "1.250,5".
    const std::vector<AmountEditCase> cases{
        {"en", "1,25", "1,250", "1,250"},
        {"en", "1,250", "1,250.5", "1,250.5"},
        {"tr", "1.250", "1.250,5", "1.250,5"},
        {"tr", "123", "1234", "1.234"},
        {"de", "1.250,5", "1.250,5,", "1.250,5"},
        {"de", "", "12a", "12"},
    };
    LocaleNumberInputFormatter formatter;
    for (const AmountEditCase &c : cases) {
        formatter.setNumberLanguage(QString::fromLatin1(c.language));
        const TextEditValue result = formatter.formatEditUpdate(TextEditValue::withCaretAtEnd(c.before), TextEditValue::withCaretAtEnd(c.after));
        EXPECT_EQ(result.text, c.expected) << c.language << " " << c.after.toStdString();
    }
}

TEST(LocaleNumberInputFormatter, ALanguageChangeIsAnnouncedOnce)
{
    LocaleNumberInputFormatter formatter;
    QSignalSpy changes(&formatter, &LocaleNumberInputFormatter::numberLanguageChanged);
    formatter.setNumberLanguage(QStringLiteral("de"));
    // Repeating the current language must stay silent, which keeps the count at 1.
    formatter.setNumberLanguage(QStringLiteral("de"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(formatter.numberLanguage(), QStringLiteral("de"));
}

} // namespace
} // namespace quorvalin
