#pragma once

#include "common/utils/local_date_time.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/orders/models/order.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The rows of the order detail page's sections.
struct OrderDetailDisplayData {
    std::vector<OfferDetailInfoRow> customerRows;
    std::vector<OfferDetailInfoRow> tankRows;
    std::vector<OfferDetailInfoRow> recordRows;
    std::vector<OfferDetailInfoRow> approvalRows;
    std::vector<OfferDetailInfoRow> holdRows;
    std::vector<OfferDetailInfoRow> cancellationRows;
    std::vector<OfferDetailInfoRow> assemblyRows;
};

// The names the detail rows show; a row for a name is added only when the name is given.
struct OrderDetailActorNames {
    std::optional<QString> approver = {};
    std::optional<QString> assemblyAssigner = {};
    std::optional<QString> canceller = {};
    std::optional<QString> creator = {};
    std::optional<QString> holder = {};
};

// Date and time texts of orders (also used by the offers' and orders' date groups, documents,
// announcements and last-seen times) and the rows of the order detail page.
namespace OrderDetailDisplay {

// The calendar date the value holds (no zone conversion), day and month with two digits:
// "03/04/2025" (month first) for "en", "04.03.2025" for every other language.
QString formatDate(const QDateTime &value, const QString &numberLanguage);
QString formatDate(const LocalDateTime &value, const QString &numberLanguage);
// "09:05".
QString formatTime(const LocalDateTime &value);
// The date, a blank and the time.
QString formatDateTime(const LocalDateTime &value, const QString &numberLanguage);
OrderDetailDisplayData fromOrder(const Order &order, const QString &numberLanguage, const OrderDetailActorNames &names = {});

} // namespace OrderDetailDisplay

} // namespace quorvalin
