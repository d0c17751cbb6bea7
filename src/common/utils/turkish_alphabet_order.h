#pragma once

#include <QString>

#include <string>

namespace quorvalin {

// Case-insensitive order of names by the Turkish alphabet (a b c ç d e f g ğ h ı i j k l m n o ö
// p q r s ş t u ü v w x y z). Blanks, digits and ASCII punctuation sort before every letter;
// other characters (accented Latin letters, other scripts) after them by code point.
namespace TurkishAlphabetOrder {

// A text's place in the order, made once: keys compare (std::u32string::compare) as their texts
// do, so a sort of many texts folds each one once instead of in every comparison.
using SortKey = std::u32string;
SortKey sortKey(const QString &text);

// Negative, zero or positive, as a sort comparator.
int compare(const QString &a, const QString &b);
inline bool lessThan(const QString &a, const QString &b) { return compare(a, b) < 0; }

} // namespace TurkishAlphabetOrder

} // namespace quorvalin
