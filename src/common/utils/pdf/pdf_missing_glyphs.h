#pragma once

#include <QFont>
#include <QString>

namespace quorvalin {

// Characters the embedded fonts cannot draw. The PDF embeds only its own fonts, so a character
// without a glyph (an emoji typed into a customer field) would leave an invisible gap that
// pdftotext reads as nothing: it is drawn as a visible replacement instead.
namespace PdfMissingGlyphs {

// U+FFFD where the font has it, else "?".
QChar replacementFor(const QFont &font);
// The text with every character that the font has no glyph for replaced by the replacement
// character, one per character (a surrogate pair counts as one). Line breaks, tabs and other
// spacing and control characters stay as they are.
QString replaced(const QString &text, const QFont &font);

} // namespace PdfMissingGlyphs

} // namespace quorvalin
