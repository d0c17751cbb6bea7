/*
 * Splits a name into words and takes one or two leading characters, counted in code points so that
 * an emoji is not cut in half.
 */
#include "features/auth/utils/profile_initials_from_name.h"

#include <QStringList>

namespace quorvalin {

namespace {

// The first `count` code points of text; a surrogate pair stays whole.
QString leadingCodePoints(const QString &text, int count)
{
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken) {
        // A high surrogate without its low half counts as one unit, so end never passes the text's
        // size.
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

} // namespace

QString profileInitialsFromName(const QString &name)
{
    const QStringList words = name.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    if (words.size() == 1)
        return leadingCodePoints(words.first(), 2);
    return leadingCodePoints(words.first(), 1) + leadingCodePoints(words.last(), 1);
}

} // namespace quorvalin
