/*
 * Works out what a user may do with an offer and how its size, material, prices and dates are
 * presented. Linked orders, the pending discount request and the user go into
 * resolveCapabilities(); resolveLayout() sorts the resulting flags into top, primary and sheet
 * actions, and actionName() turns an id into its string. The size text is built from the three
 * metre functions, which read the module dimensions from AppSettings at each call. Both billable
 * prices rest on one shared test for the operational cost, so they include or omit it together.
 * The functions keep no state between calls.
 */
#include "features/offers/pages/offer_detail/offer_detail_stand_ins.h"

#include "core/stores/app_settings.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/discount_request_policy.h"
#include "features/offers/utils/offer_delete_policy.h"
#include "features/offers/utils/offer_deliverables_policy.h"
#include "features/offers/utils/offer_edit_policy.h"
#include "features/orders/utils/order_visibility.h"
#include "features/record_access/utils/record_access_policy.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace quorvalin::OfferDetailStandIns {

namespace {

const QString kDetailStandInTimes = QStringLiteral(" \u00D7 ");

// A half count of 1 or more adds a single 0.5, so full 2 with half 1 is formatted from 2.5.
QString detailAxisModules(std::int64_t full, std::int64_t half, const QString &language)
{
    return LocaleNumberHelper::format(language, static_cast<double>(full) + (half >= 1 ? 0.5 : 0.0));
}

} // namespace

// Units are numbered from 1 to the quantity, and an order that is not cancelled takes the one it
// names. With quantity 3 and orders on units 1 and 3, unit 2 is free; cancelling the order on 3
// frees that one again. Two orders on the same unit take it once.
bool hasFreeUnit(const Offer &offer, const std::vector<Order> &orders)
{
    QSet<int> taken;
    for (const Order &order : orders) {
        if (order.status() != OrderStatus::cancelled)
            taken.insert(order.sourceOfferUnitIndex());
    }
    // A quantity of zero or less counts as one unit, so such an offer can still take one order.
    const std::int64_t units = std::max<std::int64_t>(1, offer.quantity());
    for (std::int64_t unit = 1; unit <= units; ++unit) {
        if (!taken.contains(static_cast<int>(unit)))
            return true;
    }
    return false;
}

Capabilities resolveCapabilities(const std::vector<Order> &linkedOrders, const Offer &offer,
                                 const std::optional<DiscountRequest> &pending, const std::optional<AppUser> &user)
{
    Capabilities caps;
    for (const Order &order : linkedOrders) {
        if (order.status() != OrderStatus::cancelled)
            caps.activeLinkedOrders.push_back(order);
    }
    caps.hasActiveLinkedOrder = !caps.activeLinkedOrders.empty();
    caps.canDelete = OfferDeletePolicy::canDeleteRecords(user);
    // hasFreeUnit() gets the full order list because it skips the cancelled ones itself. The user
    // test has to stay in front, as it guards the dereference that follows.
    caps.canCreateOrder = user && !offer.isRevision() && OrderVisibility::canCreateOrder(*user) && hasFreeUnit(offer, linkedOrders);
    caps.isCreateOrderEnabled = caps.canCreateOrder && OfferDeliverablesPolicy::canGeneratePdf(pending);
    caps.isCreateOrderDeferred = caps.canCreateOrder && pending.has_value();
    caps.canFulfillDiscountRequest = pending && DiscountRequestPolicy::canFulfillDiscountRequest(*pending, user);
    // A pending request closes the plain way to edit prices; fulfilling the request is a separate
    // capability.
    caps.canEditPricing = OfferEditPolicy::canEditOfferPricing(offer, user, caps.hasActiveLinkedOrder) && !pending;
    caps.canEditCustomerInfo = OfferEditPolicy::canEditOfferCustomerInfo(offer, user);
    caps.canRequestDiscount = DiscountRequestPolicy::canRequestDiscount(offer, pending, user);
    caps.canCancelDiscountRequest = pending && DiscountRequestPolicy::canCancelDiscountRequest(*pending, user);
    caps.canRejectDiscountRequest = caps.canFulfillDiscountRequest;
    caps.canManageRecordAccess = user && RecordAccessPolicy::canManageOfferAccess(offer, *user);
    caps.canViewPdf = OfferDeliverablesPolicy::canGeneratePdf(pending);
    return caps;
}

// Picks at most one primary action, in the order create, edit pricing, request discount. The loser
// moves to the sheet: a user who may create an order and edit prices gets CreateOrder as primary
// and EditPricing in the sheet.
ActionLayout resolveLayout(const Capabilities &caps, bool showPdf, bool showLinkedOrders)
{
    ActionLayout layout;
    if (showPdf)
        layout.topActions.push_back(ActionId::ViewPdf);
    if (showLinkedOrders && caps.hasActiveLinkedOrder)
        layout.topActions.push_back(ActionId::ViewLinkedOrders);
    std::optional<ActionId> primary;
    // Looks at canCreateOrder, not isCreateOrderEnabled, so the order action keeps its place while
    // a pending request defers it.
    if (caps.canCreateOrder)
        primary = ActionId::CreateOrder;
    else if (caps.canEditPricing)
        primary = ActionId::EditPricing;
    else if (caps.canRequestDiscount)
        primary = ActionId::RequestDiscount;
    if (primary)
        layout.primaryActions.push_back(*primary);
    if (caps.canManageRecordAccess)
        layout.sheetActions.push_back(ActionId::RecordAccess);
    if (caps.canEditCustomerInfo)
        layout.sheetActions.push_back(ActionId::EditCustomerInfo);
    if (caps.canEditPricing && primary != ActionId::EditPricing)
        layout.sheetActions.push_back(ActionId::EditPricing);
    if (caps.canRequestDiscount && primary != ActionId::RequestDiscount)
        layout.sheetActions.push_back(ActionId::RequestDiscount);
    if (caps.canDelete)
        layout.sheetActions.push_back(ActionId::Delete);
    return layout;
}

// There is no default branch, so a compiler that warns about unhandled enumerators can point out a
// new ActionId; the empty string is left for values outside the cases.
QString actionName(ActionId id)
{
    switch (id) {
    case ActionId::ViewPdf:
        return QStringLiteral("viewPdf");
    case ActionId::ViewLinkedOrders:
        return QStringLiteral("viewLinkedOrders");
    case ActionId::EditPricing:
        return QStringLiteral("editPricing");
    case ActionId::EditCustomerInfo:
        return QStringLiteral("editCustomerInfo");
    case ActionId::RequestDiscount:
        return QStringLiteral("requestDiscount");
    case ActionId::CreateOrder:
        return QStringLiteral("createOrder");
    case ActionId::RecordAccess:
        return QStringLiteral("recordAccess");
    case ActionId::Delete:
        return QStringLiteral("delete");
    }
    return {};
}

double lengthM(const Offer &offer)
{
    if (!offer.hasModuleConfiguration())
        return offer.length().value_or(0);
    const AppSettings &settings = AppSettings::instance();
    // Dividing by 10 and then 100 takes millimetres to metres. Two full modules of 1250 and one
    // half of 500 give (250 + 50) / 100 = 3.
    return (offer.aFull() * settings.fullModuleWidth() / 10 + offer.aHalf() * settings.halfModuleWidth() / 10) / 100;
}

double widthM(const Offer &offer)
{
    if (!offer.hasModuleConfiguration())
        return offer.width().value_or(0);
    const AppSettings &settings = AppSettings::instance();
    return (offer.bFull() * settings.fullModuleWidth() / 10 + offer.bHalf() * settings.halfModuleWidth() / 10) / 100;
}

double heightM(const Offer &offer)
{
    if (!offer.hasModuleConfiguration())
        return offer.height().value_or(0);
    const AppSettings &settings = AppSettings::instance();
    return (offer.hFull() * settings.fullModuleLength() / 10 + offer.hHalf() * settings.halfModuleWidth() / 10) / 100;
}

QString formatModuleConfiguration(const Offer &offer, const QString &numberLanguage)
{
    return detailAxisModules(offer.aFull(), offer.aHalf(), numberLanguage) + kDetailStandInTimes
           + detailAxisModules(offer.bFull(), offer.bHalf(), numberLanguage) + kDetailStandInTimes
           + detailAxisModules(offer.hFull(), offer.hHalf(), numberLanguage);
}

std::optional<QString> formatTankSizeM(const Offer &offer, const QString &numberLanguage)
{
    const double length = lengthM(offer);
    const double width = widthM(offer);
    const double height = heightM(offer);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    // A missing dimension arrives here as 0 and suppresses the whole text.
    if (!(length > 0) || !(width > 0) || !(height > 0))
        return std::nullopt;
    return LocaleNumberHelper::format(numberLanguage, length, 2) + kDetailStandInTimes + LocaleNumberHelper::format(numberLanguage, width, 2)
           + kDetailStandInTimes + LocaleNumberHelper::format(numberLanguage, height, 2) + QStringLiteral(" m");
}

// The offer's own flag decides first; the material text is searched only without it. The first two
// words must match in case, the others are compared in lower case, so "Stainless Steel" is found
// too.
bool isStainlessOffer(const Offer &offer)
{
    if (offer.isStainless())
        return true;
    const QString &material = offer.material();
    if (material.contains(QStringLiteral("Paslanmaz")) || material.contains(QStringLiteral("AISI 304")))
        return true;
    const QString lower = material.toLower();
    return lower.contains(QStringLiteral("stainless")) || lower.contains(QStringLiteral("rostfrei"))
           || lower.contains(QStringLiteral("edelstahl"));
}

QString offerListMaterialLabel(const Offer &offer)
{
    return LabelTranslation::translate(isStainlessOffer(offer) ? QStringLiteral("material_stainless") : QStringLiteral("material_galvanized"));
}

// The cost counts only on a revision, when it is above zero and borne by the customer; otherwise
// both billable prices equal the offer's own.
bool includesOperationalCostOnOffer(const Offer &offer)
{
    return offer.isRevision() && offer.revisionOperationalCostInclVat() > 0
           && offer.revisionOperationalCostBearer() == QStringLiteral("customer");
}

double billablePriceInclVat(const Offer &offer)
{
    return offer.priceInclVat() + (includesOperationalCostOnOffer(offer) ? offer.revisionOperationalCostInclVat() : 0.0);
}

// kdvRate is a percentage, not a fraction. The cost includes VAT, so at rate 20 a cost of 120 adds
// 120 / 1.2 = 100 to the net price; on a VAT-free offer the full 120 is added.
double billablePriceExclVat(const Offer &offer, double kdvRate)
{
    if (!includesOperationalCostOnOffer(offer))
        return offer.priceExclVat();
    const double cost = offer.revisionOperationalCostInclVat();
    return offer.priceExclVat() + (offer.isVatFree() ? cost : cost / (1 + kdvRate / 100));
}

// Only the exact code "en" puts the month first; any other value, "en_US" included, gets the day
// first with dots. An invalid date yields an empty string.
QString formatOfferDateTime(const QDateTime &date, const QString &numberLanguage)
{
    const QString pattern = numberLanguage == QStringLiteral("en") ? QStringLiteral("MM/dd/yyyy HH:mm") : QStringLiteral("dd.MM.yyyy HH:mm");
    return date.toString(pattern);
}

} // namespace quorvalin::OfferDetailStandIns
