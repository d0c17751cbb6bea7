#pragma once

#include <QString>

namespace quorvalin {

// The texts the offer PDF prints as they are, formatted in the document's language.
struct OfferPdfFormattedFields {
    QString date;
    QString volume;
    QString length;
    QString width;
    QString height;
    QString minimumLength;
    QString minimumWidth;
    QString minimumHeight;
    QString grandTotal;

    bool operator==(const OfferPdfFormattedFields &other) const = default;
};

} // namespace quorvalin
