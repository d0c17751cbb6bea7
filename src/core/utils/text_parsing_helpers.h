#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace quorvalin {

// Small text helpers beneath number parsing, file names and form checks.
namespace TextParsingHelpers {

// Not empty, and every character an ASCII digit, "," or ".", except a "-" in first place.
bool isLocalizedNumericInput(const QString &text);
// The digits grouped by three from the right with the group character; a leading "-" is
// kept. The characters are not checked.
QString formatIntegerThousands(const QString &text, QChar groupCharacter);
QString digitsOnly(const QString &text);
// The characters that are ASCII digits or occur in allowed, in order.
QString keepDigitsAnd(const QString &text, const QString &allowed);
// A plain decimal number as stored forms write it: trimmed, an optional leading "+" or "-",
// "." as decimal point, an optional exponent ("1.5", "+3", "-0.25", "2e3"). Nothing else.
std::optional<double> tryParsePlainDouble(const QString &text);

// A name usable as one file name: path and reserved characters (\ / : * ? " < > |) become
// blanks, other control characters go, whitespace runs become one blank, the text is
// trimmed and loses leading dots (no hidden file, no "." or ".."), and it is cut at a
// character boundary to at most maxUtf8Bytes bytes. May be empty: callers add their own
// fallback and extension (and pass a smaller limit to leave room for the extension).
QString sanitizeFileName(const QString &text, int maxUtf8Bytes = 255);

// A plain address check: one "@" not in first place, local part of ASCII letters, digits,
// ".", "_", "-"; domain of ASCII letters, digits, ".", "-" with a last label of 2 to 4
// characters; 1 to 254 characters. No trimming.
bool isValidEmail(const QString &text);

} // namespace TextParsingHelpers

} // namespace quorvalin
