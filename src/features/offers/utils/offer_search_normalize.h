#pragma once

#include <QString>
#include <QStringView>

namespace quorvalin {

// Search text in one comparable form: trimmed and lower case, with every form of the letter i
// (dotted or dotless, upper or lower case) made "i", whatever the interface language, and the
// Turkish letters ş, ç, ğ, ö, ü written without their marks, so that "ISIK" finds "Işık".
// Shared by the offers and orders searches and the customer suggestions.
namespace OfferSearchNormalize {

QString normalize(const QString &text);
// Appends the normalised text to `into`.
void appendNormalized(QString &into, QStringView text);

} // namespace OfferSearchNormalize

} // namespace quorvalin
