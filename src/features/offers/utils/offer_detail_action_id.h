#pragma once

#include <QString>

namespace quorvalin {

// The actions of the offer detail screen. Nothing stores them or relies on their order here.
enum class OfferDetailActionId { ViewPdf, ViewLinkedOrders, EditPricing, EditCustomerInfo, RequestDiscount, CreateOrder, RecordAccess, Delete };

namespace OfferDetailActionIdNames {

// "viewPdf", "viewLinkedOrders", "editPricing", "editCustomerInfo", "requestDiscount",
// "createOrder", "recordAccess", "delete": the names the screens use.
QString name(OfferDetailActionId id);
// "OfferDetailActionId.delete": diagnostics only.
QString debugText(OfferDetailActionId id);

} // namespace OfferDetailActionIdNames

} // namespace quorvalin
