#pragma once

#include "features/offers/models/offer.h"

#include <QList>
#include <QString>

namespace quorvalin {

// The worded parts of the offer document made from the offer: product title and description,
// contract articles, labels. Pure functions of their arguments, for the worker.
namespace OfferPdfContent {

// The lower-cased material holds "paslanmaz", "edelstahl" or "stainless", or the material as
// written holds "AISI 304".
bool isProductStainless(const QString &material);
QString productTitle(const QString &material, const QString &language);
// Decided by the stored label ("Paslanmaz" or "AISI 304" as written), so that the document's
// language, not the offer's, words it.
QString localizedMaterial(const QString &material, const QString &language);
QString productDescription(const Offer &offer, const QString &volumeText, const QString &language);
// Article 1: delivery (ex works when shipping is excluded), the grand total and the payment.
QString m1Text(const Offer &offer, const QString &grandTotalText, const QString &language);
// Article 3 with the jurisdiction city and the date.
QString m3Text(const QString &jurisdictionCity, const QString &dateText, const QString &language);
// "REVISED-2".
QString revisedLabel(const Offer &offer, const QString &language);
QString fittingsText(bool needsLadder, const QString &language);

struct ThicknessRow {
    QString label;
    double thickness = 0;
    bool operator==(const ThicknessRow &other) const = default;
};
// Roof, the layers from the top down, floor.
QList<ThicknessRow> thicknessRows(double roof, const QList<double> &layersLowestFirst, double floor,
                                  const QString &language);
// "2,0 mm".
QString formatThickness(double millimetres, const QString &language);

} // namespace OfferPdfContent

} // namespace quorvalin
