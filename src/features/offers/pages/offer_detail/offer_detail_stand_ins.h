#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/discount_request_status.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// Local forms of the offer rules the detail page reads (capabilities and action layout, tank
// sizes and material label, revision pricing, date text), under the names the offer rules
// publish. Each body follows the same rule; once those rules are on main every caller calls
// its owner instead and this file goes.
namespace OfferDetailStandIns {

// What the signed-in user may do with one offer, from their flags and the offer's state.
struct Capabilities {
    bool canDelete = false;
    bool canCreateOrder = false;
    bool isCreateOrderEnabled = false;
    bool isCreateOrderDeferred = false;
    bool hasActiveLinkedOrder = false;
    bool canFulfillDiscountRequest = false;
    bool canEditPricing = false;
    bool canEditCustomerInfo = false;
    bool canRequestDiscount = false;
    bool canCancelDiscountRequest = false;
    bool canRejectDiscountRequest = false;
    bool canManageRecordAccess = false;
    bool canViewPdf = false;
    std::vector<Order> activeLinkedOrders = {};
};

enum class ActionId { ViewPdf, ViewLinkedOrders, EditPricing, EditCustomerInfo, RequestDiscount, CreateOrder, RecordAccess, Delete };

struct ActionLayout {
    std::vector<ActionId> topActions;
    std::vector<ActionId> primaryActions;
    std::vector<ActionId> sheetActions;

    bool hasSheet() const { return !sheetActions.empty(); }
    bool isEmpty() const { return topActions.empty() && primaryActions.empty() && sheetActions.empty(); }
};

Capabilities resolveCapabilities(const std::vector<Order> &linkedOrders, const Offer &offer,
                                 const std::optional<DiscountRequest> &pending, const std::optional<AppUser> &user);
ActionLayout resolveLayout(const Capabilities &capabilities, bool showPdf, bool showLinkedOrders);
// The QML name of an action ("editPricing", ...).
QString actionName(ActionId id);

// Some unit of the offer's quantity is not taken by an active order.
bool hasFreeUnit(const Offer &offer, const std::vector<Order> &orders);

double lengthM(const Offer &offer);
double widthM(const Offer &offer);
double heightM(const Offer &offer);
QString formatModuleConfiguration(const Offer &offer, const QString &numberLanguage);
std::optional<QString> formatTankSizeM(const Offer &offer, const QString &numberLanguage);
bool isStainlessOffer(const Offer &offer);
QString offerListMaterialLabel(const Offer &offer);

bool includesOperationalCostOnOffer(const Offer &offer);
double billablePriceInclVat(const Offer &offer);
double billablePriceExclVat(const Offer &offer, double kdvRate);

// "en": MM/dd/yyyy HH:mm, else dd.MM.yyyy HH:mm.
QString formatOfferDateTime(const QDateTime &date, const QString &numberLanguage);


} // namespace OfferDetailStandIns

} // namespace quorvalin
