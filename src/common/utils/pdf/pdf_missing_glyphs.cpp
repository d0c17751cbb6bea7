/*
 * Walks text one character at a time and swaps what the font has no glyph for. The font is
 * resolved once per call, and both entry points choose the replacement by the same rule.
 */
#include "common/utils/pdf/pdf_missing_glyphs.h"

#include <QRawFont>

namespace quorvalin {

namespace {

// Layout characters that never need a glyph of their own.
bool pdfNeedsNoGlyph(char32_t character)
{
    // Tabs and line breaks count as control characters. Other spaces, such as a thin space, are
    // not listed and do need a glyph.
    const QChar::Category category = QChar::category(character);
    return category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Separator_Line
           || category == QChar::Separator_Paragraph || character == U' ' || character == 0x00A0;
}

QChar pdfReplacementIn(const QRawFont &raw)
{
    return raw.isValid() && raw.supportsCharacter(QChar::ReplacementCharacter) ? QChar(QChar::ReplacementCharacter)
                                                                               : QChar(u'?');
}

} // namespace

QChar PdfMissingGlyphs::replacementFor(const QFont &font)
{
    return pdfReplacementIn(QRawFont::fromFont(font));
}

QString PdfMissingGlyphs::replaced(const QString &text, const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    // Without a usable raw font nothing can be tested, so the text passes unchanged.
    if (!raw.isValid())
        return text;
    QString result;
    result.reserve(text.size());
    QChar replacement;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar unit = text.at(index);
        const bool pair = unit.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
        // A lone surrogate is no character at all: it is replaced like a missing glyph.
        const char32_t character = pair ? QChar::surrogateToUcs4(unit, text.at(index + 1))
                                 : unit.isSurrogate() ? char32_t(QChar::ReplacementCharacter)
                                                      : char32_t(unit.unicode());
        // Surrogates are kept out because half a pair says nothing about a glyph; pairs are tested
        // as a whole below.
        if (!unit.isSurrogate() && (pdfNeedsNoGlyph(character) || raw.supportsCharacter(character))) {
            result += unit;
        } else if (pair && raw.supportsCharacter(character)) {
            result += unit;
            result += text.at(index + 1);
        } else {
            // Looked up at the first gap only, then reused.
            if (replacement.isNull())
                replacement = pdfReplacementIn(raw);
            result += replacement;
        }
        // Skips the low half, so a pair without a glyph between two letters turns 4 units into 3.
        if (pair)
            ++index;
    }
    return result;
}

} // namespace quorvalin
