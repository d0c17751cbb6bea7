/*
 * Builds the texts of the create order page: rows describing the tank, rows describing the
 * customer and a hint about units. Labels are translated when a function is called, so the results
 * must be rebuilt after a language change. Number formatting follows the separately passed number
 * language.
 */
#include "features/orders/utils/order_create_display.h"

#include "common/utils/contact_phone_number.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "features/offers/utils/order_offer_unit_availability.h"

namespace quorvalin::OrderCreateDisplay {

namespace {

// Keys are read as Latin-1, so they have to stay within that character set.
QString orderCreateText(const char *key)
{
    return LabelTranslation::translate(QString::fromLatin1(key));
}

} // namespace

OrderCreatePreviewData fromOffer(const Offer &offer, const QString &numberLanguage)
{
    OrderCreatePreviewData data;
    // The size is optional; a dash stands in for it so that the dimensions row is present either
    // way.
    const std::optional<QString> size = OfferTankDimensions::formatTankSizeM(offer, numberLanguage);
    data.tankRows.emplace_back(orderCreateText("offer_detail_dimensions"), size.value_or(QStringLiteral("-")));
    data.tankRows.emplace_back(orderCreateText("offer_detail_material"), offerListMaterialLabel(offer));
    // An offer without a module configuration shows a translated substitute text instead of a
    // layout.
    data.tankRows.emplace_back(orderCreateText("offer_detail_module_config"),
                               offer.hasModuleConfiguration()
                                   ? OfferTankDimensions::formatModuleConfiguration(offer, numberLanguage)
                                   : orderCreateText("offer_order_legacy_configuration"));
    data.tankRows.emplace_back(orderCreateText("order_detail_quantity"),
                               LocaleNumberHelper::format(numberLanguage, double(offer.quantity()), 0));
    return data;
}

std::vector<OfferDetailInfoRow> customerPreviewRows(const Offer &offer)
{
    std::vector<OfferDetailInfoRow> rows;
    rows.emplace_back(orderCreateText("create_offer_customer_title"), offer.customerTitle());
    rows.emplace_back(orderCreateText("create_offer_city"), offer.city());
    // A blank value drops the whole row, label included, whereas the title and city rows are added
    // even when empty.
    if (!offer.contactName().trimmed().isEmpty())
        rows.emplace_back(orderCreateText("create_offer_contact_name"), offer.contactName());
    if (!offer.contactPhone().trimmed().isEmpty())
        rows.emplace_back(orderCreateText("create_offer_contact_phone"), ContactPhoneNumber::formatForDisplay(offer.contactPhone()));
    return rows;
}

std::optional<QString> unitsHint(const std::vector<Order> &ordersOfOffer, const Offer &offer)
{
    const int units = OrderOfferUnitAvailability::unitCount(offer);
    if (units == 1)
        return std::nullopt;
    // The free units depend on the orders passed in, so the caller has to supply the offer's
    // current orders for the hint to be right.
    const int free = int(OrderOfferUnitAvailability::availableUnitIndices(offer, ordersOfOffer).size());
    // With 5 units all free, the hint names just the count 5. With 3 of 5 free it names 3
    // remaining of 5, and with none free it still appears, with 0 remaining.
    if (free == units)
        return orderCreateText("order_create_units_hint").replace(QStringLiteral("{count}"), QString::number(units));
    // Placeholders are replaced by name, so a translation may put the two numbers in either order.
    return orderCreateText("order_create_remaining_units_hint")
        .replace(QStringLiteral("{remaining}"), QString::number(free))
        .replace(QStringLiteral("{total}"), QString::number(units));
}

} // namespace quorvalin::OrderCreateDisplay
