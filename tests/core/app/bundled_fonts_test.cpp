#include "core/app/bundled_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// The family that draws each character of the text, as the screen lays it out in `family`.
QStringList bundledFontsFamiliesDrawing(const QString &text, const QString &family)
{
    QFont font(family);
    font.setPixelSize(16);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families.append(run.rawFont().familyName());
    return families;
}

// Emoji typed into a field: the interface fonts have none, so each falls back to the colour
// emoji font instead of an empty box.
TEST(BundledFontsTest, InterfaceFamiliesFallBackToTheColourEmojiFont)
{
    const QStringList families = BundledFonts::loadAll();
    ASSERT_TRUE(families.contains(QStringLiteral("Inter")));
    const QString emoji = QString::fromLatin1(BundledFonts::kEmojiFamily);
    for (const QString &family : families)
        EXPECT_TRUE(QFont::substitutes(family).contains(emoji, Qt::CaseInsensitive)) << family.toStdString();

    if (!QFontDatabase::hasFamily(emoji))
        GTEST_SKIP() << "the colour emoji font (fonts-noto-color-emoji) is not installed";
    const QStringList drawing = bundledFontsFamiliesDrawing(QStringLiteral("Ali \U0001F600 Kaya"), QStringLiteral("Inter"));
    EXPECT_TRUE(drawing.contains(QStringLiteral("Inter"))) << drawing.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(drawing.contains(emoji)) << drawing.join(QLatin1Char(',')).toStdString();
}

// The start-up reads the files on a worker before the first screen asks for the families: they
// are the same, and the fallback is set up all the same.
TEST(BundledFontsTest, FontsReadOnAWorkerFirstFallBackToTheColourEmojiFontToo)
{
    BundledFonts::startLoading();
    QThreadPool::globalInstance()->waitForDone();
    const QStringList families = BundledFonts::loadAll();
    ASSERT_TRUE(families.contains(QStringLiteral("Inter")));
    const QString emoji = QString::fromLatin1(BundledFonts::kEmojiFamily);
    for (const QString &family : families)
        EXPECT_TRUE(QFont::substitutes(family).contains(emoji, Qt::CaseInsensitive)) << family.toStdString();
}

} // namespace
} // namespace quorvalin
