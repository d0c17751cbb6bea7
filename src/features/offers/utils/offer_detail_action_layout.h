#pragma once

#include "features/offers/utils/offer_detail_action_id.h"
#include "features/offers/utils/offer_detail_capabilities.h"

#include <QStringList>

#include <vector>

namespace quorvalin {

// How the offer detail arranges the allowed actions: shortcuts at the top, at most one primary
// action, the rest in a sheet of further actions.
struct OfferDetailActionLayout {
    std::vector<OfferDetailActionId> topActions = {};
    std::vector<OfferDetailActionId> primaryActions = {};
    std::vector<OfferDetailActionId> sheetActions = {};

    bool hasSheet() const { return !sheetActions.empty(); }
    bool isEmpty() const { return topActions.empty() && primaryActions.empty() && sheetActions.empty(); }

    // showPdf: whether the offer's prices may be shown to the member; showLinkedOrders: whether
    // the screen allows the linked-orders shortcut.
    static OfferDetailActionLayout resolve(const OfferDetailCapabilities &caps, bool showPdf, bool showLinkedOrders);

    // The lists by action name (OfferDetailActionIdNames::name), for QML.
    static QStringList names(const std::vector<OfferDetailActionId> &ids);

    bool operator==(const OfferDetailActionLayout &other) const = default;
};

} // namespace quorvalin
