/*
 * Checks the replacement of characters a font cannot draw. The replacement is chosen for each
 * font, U+FFFD where the font has it and "?" otherwise, and is then put in place of each missing
 * character.
 */
#include "common/utils/pdf/pdf_missing_glyphs.h"

#include "common/utils/pdf/pdf_font_registry.h"
#include "support/offer_pdf_samples.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

QFont missingGlyphsInter()
{
    return PdfFontRegistry::fontOf(test::offerPdfAssetBytes(QStringLiteral("fonts/Inter-Regular.ttf")), 10);
}

// Inter has no U+FFFD: what it cannot draw becomes "?", one per character, and everything it can
// draw (Turkish and German letters, punctuation, the layout characters) stays as it is.
TEST(PdfMissingGlyphsTest, CharactersInterCannotDrawBecomeOneReplacementEach)
{
    const QFont inter = missingGlyphsInter();
    // The expected texts below contain "?", so they only make sense once this holds.
    ASSERT_EQ(PdfMissingGlyphs::replacementFor(inter), QChar(u'?'));
    // An emoji is two UTF-16 units but one character, so it gives one "?". The flag consists of
    // two characters and gives two. A surrogate without its partner counts as one character.
    const struct {
        const char *name;
        QString text;
        QString drawn;
    } rows[] = {
        {"emoji in a name", QStringLiteral("Ali \U0001F600 Kaya"), QStringLiteral("Ali ? Kaya")},
        {"two emoji and a flag", QStringLiteral("\U0001F600\U0001F44D \U0001F1F9\U0001F1F7"), QStringLiteral("?? ??")},
        {"Han characters", QStringLiteral("\u6C34\u7BB1"), QStringLiteral("??")},
        {"Turkish and German letters", QStringLiteral("İğüşçö ĞÜŞİÇÖ ıß äÄ"), QStringLiteral("İğüşçö ĞÜŞİÇÖ ıß äÄ")},
        {"punctuation and symbols", QStringLiteral("45,5 m³ · 12% (KDV) – “ok” …"),
         QStringLiteral("45,5 m³ · 12% (KDV) – “ok” …")},
        {"line breaks and tabs", QStringLiteral("a\nb\tc\u2028d\u00A0e"), QStringLiteral("a\nb\tc\u2028d\u00A0e")},
        {"a lone surrogate", QString(QChar(0xD83D)) + QStringLiteral("x"), QStringLiteral("?x")},
        {"empty", QString(), QString()},
    };
    for (const auto &row : rows)
        EXPECT_EQ(PdfMissingGlyphs::replaced(row.text, inter).toStdString(), row.drawn.toStdString()) << row.name;
}

TEST(PdfMissingGlyphsTest, AFontWithTheReplacementCharacterUsesIt)
{
    // DejaVu Sans, installed with Qt on Debian, draws U+FFFD.
    QFont dejaVu(QStringLiteral("DejaVu Sans"));
    // Without this, Qt may borrow a missing glyph from another font, and the Han character could
    // then seem to be drawable.
    dejaVu.setStyleStrategy(QFont::NoFontMerging);
    if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    EXPECT_EQ(PdfMissingGlyphs::replacementFor(dejaVu), QChar(QChar::ReplacementCharacter));
    EXPECT_EQ(PdfMissingGlyphs::replaced(QStringLiteral("a\u6C34b"), dejaVu), QStringLiteral("a\uFFFDb"));
}

} // namespace
} // namespace quorvalin
