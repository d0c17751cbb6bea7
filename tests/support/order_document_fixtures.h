/*
 * Builds one tank order and the records that belong to it, so that tests can compare values across
 * screens. The functions share no state, only literals: ids, offer number, work order number,
 * customer and module counts are written out again wherever a record needs them, so a change in
 * one has to be made in the others. The two members tie in by user id, since the order names
 * `sales` as its creator and `boss` as its approver. Prices start from one TL amount and are
 * divided by a rate for other currencies.
 */
#pragma once

// Small records for the work order and accounting screens' tests and previews: an approved
// order, its sheet as the workshop sheet service gives it, its financial record and offer, and
// members with and without the right to see them.

#include "common/utils/local_date_time.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_workshop_sheet_data.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace quorvalin::test {

// Returned as Fields rather than as an Order so that a caller can change a value before the order
// is made; the driver clears workOrderNumber this way.
inline Order::Fields documentOrderFields()
{
    Order::Fields f;
    f.id = QStringLiteral("order-3042");
    f.sourceOfferId = QStringLiteral("offer-1");
    f.sourceOfferNumber = QStringLiteral("18C2F0A11B2-1");
    f.sourceOfferDate = LocalDateTime(2026, 10, 28, 9, 0);
    f.customerTitle = QStringLiteral("Akyol Yapı Mühendislik A.Ş.");
    f.city = QStringLiteral("Konya");
    f.contactName = QStringLiteral("Mehmet Yılmaz");
    f.contactPhone = QStringLiteral("+905321234567");
    f.hasModuleConfiguration = true;
    f.aFull = 4;
    f.aHalf = 1;
    f.bFull = 3;
    f.hFull = 2;
    f.hHalf = 1;
    f.volume = 33.05;
    f.material = QStringLiteral("Galvaniz");
    // The blanks at both ends belong to the value; documentSheet() holds the same note without
    // them.
    f.specialNotes = QStringLiteral("  Delivery by crane; site access from the north gate.  ");
    f.status = OrderStatus::approved;
    f.workOrderNumber = 3042;
    f.createdAt = LocalDateTime(2026, 11, 4, 10, 12);
    f.createdByUserId = QStringLiteral("sales");
    f.approvedByUserId = QStringLiteral("boss");
    f.approvedAt = LocalDateTime(2026, 11, 5, 8, 30);
    return f;
}

inline Order documentOrder()
{
    return Order(documentOrderFields());
}

inline AppUser documentManager()
{
    return AppUser(QStringLiteral("boss"), QStringLiteral("Hakan Akyol"), QStringLiteral("boss@akyol-tank.com.tr")).copyWith({.isManager = true});
}

// Sees the orders he made, not their financial records.
inline AppUser documentSalesMember()
{
    return AppUser(QStringLiteral("sales"), QStringLiteral("Selin Karaca"), QStringLiteral("sales@akyol-tank.com.tr"))
        .copyWith({.createQuotes = true, .createOrders = true});
}

// All four cells are ready text, so decimal and thousands signs are part of the string, as in
// `3,0` and `1,240`. Rows without a thickness pass an empty string.
inline OrderWorkOrderMaterialRow materialRow(const QString &label, const QString &thickness, const QString &quantity, const QString &unit)
{
    return OrderWorkOrderMaterialRow{label, thickness, quantity, unit};
}

// The first rowCount rows of a two-layer tank's material list (at most 12).
inline std::vector<OrderWorkOrderMaterialRow> documentMaterialRows(int rowCount = 12)
{
    const std::vector<OrderWorkOrderMaterialRow> all{
        materialRow(QStringLiteral("Layer 1 full module"), QStringLiteral("3,0"), QStringLiteral("26"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("Layer 1 half module"), QStringLiteral("3,0"), QStringLiteral("6"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("Layer 2 full module"), QStringLiteral("2,5"), QStringLiteral("26"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("Layer 2 half module"), QStringLiteral("2,5"), QStringLiteral("6"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("Bottom sheet"), QStringLiteral("3,0"), QStringLiteral("12"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("Roof sheet"), QStringLiteral("1,5"), QStringLiteral("12"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("Corner posts"), QString(), QStringLiteral("4"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("Tension plate"), QString(), QStringLiteral("12"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("Tension a: 4,170 mm"), QString(), QStringLiteral("4"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("Tension b: 3,090 mm"), QString(), QStringLiteral("6"), QStringLiteral("pcs")),
        materialRow(QStringLiteral("EPDM gasket 18 mm"), QString(), QStringLiteral("148"), QStringLiteral("m")),
        materialRow(QStringLiteral("Galvanised bolt set"), QString(), QStringLiteral("1,240"), QStringLiteral("pcs"))};
    // Clamps the count at both ends: 5 gives five rows, 20 gives all 12 and -3 gives none. The max
    // with 0 has to come before the cast, because a negative int turned into std::size_t becomes a
    // huge number and the min would then pick all 12 rows.
    return std::vector<OrderWorkOrderMaterialRow>(all.begin(), all.begin() + std::min<std::size_t>(all.size(), std::size_t(std::max(0, rowCount))));
}

inline OrderWorkshopSheetData documentSheet(int materialRowCount = 12)
{
    OrderWorkshopSheetData data;
    data.tankParameters = TankParametersModel({.aFull = 4, .bFull = 3, .hFull = 2, .aHalf = 1, .bHalf = 0, .hHalf = 1,
                                               .isOfficial = false, .isStainless = false});
    // A reference, so the lines below write into data itself. The layout's own row lists, such as
    // steelRows, are not filled; the rows go to data.materialList.
    OrderWorkshopPdfSheetLayout &layout = data.layout;
    layout.documentTitle = QStringLiteral("WORK ORDER");
    layout.volumeLabel = QStringLiteral("Volume");
    layout.dimensionsLabel = QStringLiteral("Dimensions");
    layout.workOrderNumberLabel = QStringLiteral("Work Order No");
    layout.dateLabel = QStringLiteral("Date");
    layout.offerNumberLabel = QStringLiteral("Quote No");
    layout.offerDateLabel = QStringLiteral("Quote Date");
    layout.customerLabel = QStringLiteral("Customer");
    layout.preparedByLabel = QStringLiteral("Prepared By");
    layout.totalSteelWeightLabel = QStringLiteral("Total Steel Weight");
    layout.contactLabel = QStringLiteral("Contact");
    layout.phoneLabel = QStringLiteral("Phone");
    layout.addressLabel = QStringLiteral("Address");
    layout.specialNotesLabel = QStringLiteral("Special Notes");
    layout.volumeText = QStringLiteral("33.05 m³");
    // Follows from the module counts, with a half module as 0.5: 4 full and 1 half make 4.5, and
    // 4.5 × 1.08 = 4.86; likewise 3 × 1.08 = 3.24 and 2.5 × 1.08 = 2.70. The configuration text
    // below carries 4.5, 3 and 2.5 themselves.
    layout.tankSizeText = QStringLiteral("4.86 × 3.24 × 2.70 m");
    layout.moduleConfigurationText = QStringLiteral("4.5 × 3 × 2.5");
    layout.workOrderNumberText = QStringLiteral("3042");
    // The order's approval day, 5 November 2026, written month first; the order was created on the
    // 4th.
    layout.dateText = QStringLiteral("11/05/2026");
    layout.offerNumber = QStringLiteral("18C2F0A11B2-1");
    layout.offerDateText = QStringLiteral("10/28/2026");
    layout.customerTitle = QStringLiteral("Akyol Yapı Mühendislik A.Ş.");
    layout.preparedByName = QStringLiteral("Selin Karaca");
    layout.totalSteelWeightText = QStringLiteral("3,460 kg");
    layout.contactName = QStringLiteral("Mehmet Yılmaz");
    layout.contactPhoneText = QStringLiteral("+90 532 123 45 67");
    layout.cityText = QStringLiteral("Konya");
    layout.specialNotes = QStringLiteral("Delivery by crane; site access from the north gate.");
    data.materialList = documentMaterialRows(materialRowCount);
    return data;
}

inline FinancialRecord documentFinancialRecord(const QString &currency = QStringLiteral("TL"))
{
    FinancialRecord::Fields f;
    f.id = QStringLiteral("order-3042");
    f.orderId = QStringLiteral("order-3042");
    f.workOrderNumber = 3042;
    f.sourceOfferId = QStringLiteral("offer-1");
    f.sourceOfferNumber = QStringLiteral("18C2F0A11B2-1");
    f.customerTitle = QStringLiteral("Akyol Yapı Mühendislik A.Ş.");
    f.currency = currency;
    // The TL amounts are divided by the rate, so USD gives 412500 / 41.87 ≈ 9851.92 without VAT
    // and 495000 / 41.87 ≈ 11822.31 with it. The two amounts are 20% apart, which the division
    // keeps. For TL the rate is 1 and exchangeRate stays unset.
    const double rate = currency == u"USD" ? 41.87 : currency == u"EUR" ? 48.35 : 1;
    f.priceExclVat = 412500 / rate;
    f.priceInclVat = 495000 / rate;
    f.paymentType = QStringLiteral("Cash on order");
    f.isAssemblyExcluded = true;
    if (currency != u"TL")
        f.exchangeRate = rate;
    f.approvedAt = LocalDateTime(2026, 11, 5, 8, 30);
    return FinancialRecord(f);
}

inline Offer documentOffer(const QString &currency = QStringLiteral("TL"))
{
    Offer::Fields f;
    f.id = QStringLiteral("offer-1");
    // Without the `-1` that sourceOfferNumber has in the order and the financial record.
    f.offerNumber = QStringLiteral("18C2F0A11B2");
    f.customerTitle = QStringLiteral("Akyol Yapı Mühendislik A.Ş.");
    f.currency = currency;
    if (currency != u"TL")
        f.exchangeRate = currency == u"USD" ? 41.87 : 48.35;
    f.createdByUserId = QStringLiteral("sales");
    f.aFull = 4;
    f.aHalf = 1;
    f.bFull = 3;
    f.hFull = 2;
    f.hHalf = 1;
    f.volume = 33.05;
    f.material = QStringLiteral("Galvaniz");
    // Read back from exchangeRate, so TL, which has none, divides by 1. For TL, USD and EUR the
    // prices equal those of documentFinancialRecord().
    const double rate = f.exchangeRate.value_or(1);
    f.priceExclVat = 412500 / rate;
    f.priceInclVat = 495000 / rate;
    f.discountPercent = 5;
    f.paymentType = QStringLiteral("Cash on order");
    return Offer(f);
}

} // namespace quorvalin::test
