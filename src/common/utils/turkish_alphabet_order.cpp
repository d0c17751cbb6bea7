/*
 * Turns a text into a key of ranks that compares as plain numbers. The text is split into code
 * points, folded to lower case by Turkish rules, and each folded character is mapped to a rank in
 * one of three bands: ASCII, alphabet, everything else. Comparing two texts builds both keys anew,
 * so a long sort does better to keep them.
 */
#include "common/utils/turkish_alphabet_order.h"

#include <algorithm>
#include <vector>

namespace quorvalin {

namespace {

// A surrogate pair is one code point; a lone surrogate stands for itself.
std::vector<char32_t> codePointsOf(const QString &text)
{
    std::vector<char32_t> codePoints;
    codePoints.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoints.push_back(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            codePoints.push_back(c.unicode());
        }
    }
    return codePoints;
}

const std::vector<char32_t> &alphabet()
{
    static const std::vector<char32_t> letters = codePointsOf(QStringLiteral("abcçdefgğhıijklmnoöpqrsştuüvwxyz"));
    return letters;
}

qsizetype alphabetPosition(char32_t c)
{
    const auto found = std::find(alphabet().begin(), alphabet().end(), c);
    return found == alphabet().end() ? -1 : qsizetype(found - alphabet().begin());
}

std::vector<char32_t> fold(const QString &text)
{
    std::vector<char32_t> folded;
    const std::vector<char32_t> codePoints = codePointsOf(text);
    folded.reserve(codePoints.size());
    for (const char32_t c : codePoints) {
        switch (c) {
        case U'I':
        case U'ı':
            folded.push_back(U'ı');
            break;
        case U'i':
        case U'İ':
            folded.push_back(U'i');
            break;
        case U'Ç':
            folded.push_back(U'ç');
            break;
        case U'Ö':
            folded.push_back(U'ö');
            break;
        case U'Ü':
            folded.push_back(U'ü');
            break;
        case U'Ğ':
            folded.push_back(U'ğ');
            break;
        case U'Ş':
            folded.push_back(U'ş');
            break;
        default:
            if (c >= U'A' && c <= U'Z')
                folded.push_back(c - U'A' + U'a');
            else if (c < 0x80 || alphabetPosition(c) >= 0)
                folded.push_back(c);
            else {
                // Lowering may give more than one code point, so the whole result is inserted.
                const std::vector<char32_t> lowered = codePointsOf(QString::fromUcs4(&c, 1).toLower());
                folded.insert(folded.end(), lowered.begin(), lowered.end());
            }
        }
    }
    return folded;
}

// Letters take 128 to 159: c is 130, ç 131, d 132. Other ASCII keeps its own code below 128, and é
// (233) becomes 65769, past every letter.
qint64 letterRank(char32_t c)
{
    const qsizetype position = alphabetPosition(c);
    if (position >= 0)
        return 128 + position;
    if (c > 127)
        return qint64(c) + 65536;
    return c;
}

} // namespace

TurkishAlphabetOrder::SortKey TurkishAlphabetOrder::sortKey(const QString &text)
{
    // Every rank is below 0x110000 + 65536, so it fits a char32_t.
    SortKey key;
    const std::vector<char32_t> folded = fold(text);
    key.reserve(folded.size());
    for (const char32_t c : folded)
        key.push_back(char32_t(letterRank(c)));
    return key;
}

// A key that is the start of another sorts first, so "Al" comes before "Ali".
int TurkishAlphabetOrder::compare(const QString &a, const QString &b)
{
    const int order = sortKey(a).compare(sortKey(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace quorvalin
