/*
 * Settles the material in isStainlessMaterial, and the offer and order helpers merely pass it
 * their flag and text, so the labels of both lists follow one rule.
 */
#include "features/offers/utils/list_material_type_label.h"

#include "core/utils/label_translation.h"

namespace quorvalin {

bool isStainlessMaterial(bool isStainless, const QString &material)
{
    if (isStainless)
        return true;
    // These two are matched with their exact case, before any lowering: "PASLANMAZ" does not match
    // here.
    if (material.contains(QStringLiteral("Paslanmaz")) || material.contains(QStringLiteral("AISI 304")))
        return true;
    // The remaining words match in any case, so "EDELSTAHL" is found as "edelstahl".
    const QString lower = material.toLower();
    return lower.contains(QStringLiteral("stainless")) || lower.contains(QStringLiteral("rostfrei"))
           || lower.contains(QStringLiteral("edelstahl"));
}

bool isStainlessOffer(const Offer &offer)
{
    return isStainlessMaterial(offer.isStainless(), offer.material());
}

QString listMaterialTypeLabel(bool isStainless, const QString &material)
{
    // There is no unknown label: an empty or unrecognised material without the flag reads as
    // galvanised.
    return LabelTranslation::translate(isStainlessMaterial(isStainless, material) ? QStringLiteral("material_stainless")
                                                                                  : QStringLiteral("material_galvanized"));
}

QString offerListMaterialLabel(const Offer &offer)
{
    return listMaterialTypeLabel(offer.isStainless(), offer.material());
}

QString orderListMaterialLabel(const Order &order)
{
    return listMaterialTypeLabel(order.isStainless(), order.material());
}

} // namespace quorvalin
