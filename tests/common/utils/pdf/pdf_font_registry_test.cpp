/*
 * Checks how the bytes of a font file become a usable Qt font. Each file is registered under a
 * family name of its own, which means rewriting the name inside the font data, and fonts are then
 * requested by that name. Bytes that cannot be read as a font end in a StateError, and workers
 * asking for the same file at once must agree on one family.
 */
#include "common/utils/pdf/pdf_font_registry.h"

#include "platform/errors/state_error.h"
#include "support/offer_pdf_samples.h"

#include <QFontInfo>
#include <QFuture>
#include <QRawFont>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

QByteArray registryFont(const char *name)
{
    return test::offerPdfAssetBytes(QStringLiteral("fonts/") + QString::fromLatin1(name));
}

TEST(PdfFontRegistryTest, EachFileGetsAFamilyOfItsOwn)
{
    const QByteArray regular = registryFont("Inter-Regular.ttf");
    const QByteArray bold = registryFont("Inter-Bold.ttf");
    ASSERT_FALSE(regular.isEmpty());
    const QString regularFamily = PdfFontRegistry::familyOf(regular);
    // A name other than "Inter" keeps a request for this file from matching another font installed
    // under that name.
    EXPECT_NE(regularFamily, QStringLiteral("Inter"));
    EXPECT_EQ(PdfFontRegistry::familyOf(regular), regularFamily);
    EXPECT_NE(PdfFontRegistry::familyOf(bold), regularFamily);

    const QFont boldFont = PdfFontRegistry::fontOf(bold, 9);
    EXPECT_EQ(boldFont.weight(), QFont::Bold);
    // QFontInfo reports the font really matched, not the one requested, so this shows that Qt did
    // not substitute another.
    EXPECT_EQ(QFontInfo(boldFont).family(), PdfFontRegistry::familyOf(bold));
    EXPECT_DOUBLE_EQ(boldFont.pointSizeF(), 9);
    EXPECT_TRUE(boldFont.styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(PdfFontRegistry::fontOf(regular, 8).weight(), QFont::Normal);
}

TEST(PdfFontRegistryTest, RenamingKeepsTheFontUsableAndItsPostScriptName)
{
    const QByteArray renamed = PdfFontRegistry::withFamilyName(registryFont("Inter-Regular.ttf"), QStringLiteral("Renamed"));
    const QRawFont font(renamed, 12);
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName(), QStringLiteral("Renamed"));
    EXPECT_TRUE(font.supportsCharacter(QChar(0x20BA)));
    EXPECT_TRUE(font.supportsCharacter(QChar(0x0130)));
    // The PostScript name, which the PDF names the font by, stays (UTF-16 in the Windows records).
    const QString postScript = QStringLiteral("Inter-Regular");
    // Builds the name as big-endian UTF-16, a zero byte before each character code. This works
    // because the name is plain ASCII.
    QByteArray wide;
    for (const QChar character : postScript)
        wide.append('\0').append(char(character.unicode()));
    EXPECT_TRUE(renamed.contains(wide));
    EXPECT_FALSE(renamed.mid(renamed.lastIndexOf(wide) - 200, 400).isEmpty());
}

TEST(PdfFontRegistryTest, BytesThatAreNotAFontFail)
{
    EXPECT_THROW(PdfFontRegistry::familyOf(QByteArray()), StateError);
    EXPECT_THROW(PdfFontRegistry::familyOf(QByteArray("not a font at all, only text")), StateError);
    // A font cut short after its table directory.
    EXPECT_THROW(PdfFontRegistry::familyOf(registryFont("Inter-Bold.ttf").left(400)), StateError);
    // The renaming step itself reports failure by an empty result rather than by throwing. The
    // length 4 is needed because the literal starts with a zero byte, where a plain C string would
    // end.
    EXPECT_TRUE(PdfFontRegistry::withFamilyName(QByteArray("\0\1\0\0", 4), QStringLiteral("X")).isEmpty());
}

TEST(PdfFontRegistryTest, WorkersRegisterTheSameFileOnce)
{
    const QByteArray medium = registryFont("Inter-Medium.ttf");
    QList<QFuture<QString>> runs;
    // Four tasks ask for the same bytes, possibly at the same time. If each registered the file
    // anew, more than one family would remain after the duplicates are removed.
    for (int index = 0; index < 4; ++index)
        runs.append(QtConcurrent::run([medium] { return PdfFontRegistry::familyOf(medium); }));
    QStringList families;
    for (QFuture<QString> &run : runs) {
        run.waitForFinished();
        families.append(run.result());
    }
    families.removeDuplicates();
    EXPECT_EQ(families.size(), 1);
}

} // namespace
} // namespace quorvalin
