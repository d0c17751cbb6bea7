#pragma once

#include "features/auth/models/app_user.h"
#include "features/notifications/models/notification_payload.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace quorvalin {

// What the navigation works with; empty members take the application's own.
struct NotificationNavigationDependencies {
    std::function<QCoro::Task<void>(NotificationPayload)> syncDiscountRequests;
    std::function<std::optional<AppUser>()> currentUser;
    std::function<QString()> companyId;
    // The root navigator when it is shown in a window, else null.
    std::function<QQuickItem *()> navigator;
    std::function<QCoro::Task<std::optional<Order>>(QString orderId, AppUser viewer)> findOrder;
    std::function<QCoro::Task<std::optional<Offer>>(QString offerId)> findOffer;
    std::function<void()> openOrdersTab;
    std::function<void()> openOffersTab;
    std::function<void()> openSettingsTab;
    // Each pushes the detail page as a page of its own and completes when it has closed.
    std::function<QCoro::Task<void>(QQuickItem *navigator, Order order)> pushOrder;
    std::function<QCoro::Task<void>(QQuickItem *navigator, Offer offer)> pushOffer;
    std::function<QCoro::Task<void>(QQuickItem *navigator, QString announcementId)> pushAnnouncement;
};

// Opens the record of a clicked notification over its shell tab. A click that cannot be honoured
// now (signed out, another company, no navigator) is held, the newest only, until replayed.
class NotificationNavigationService {
public:
    static NotificationNavigationService &instance();
    // Replaces the process-wide service (tests); nullptr goes back to the default one.
    static void setInstanceForTests(std::unique_ptr<NotificationNavigationService> service);

    NotificationNavigationService();
    explicit NotificationNavigationService(NotificationNavigationDependencies dependencies);

    // Completes when the navigation is over: when it pushed a page, once that page has closed.
    QCoro::Task<void> openPayload(NotificationPayload payload);
    // Takes the held click, if any, and opens it.
    QCoro::Task<void> processPendingIfNeeded();

    const std::optional<NotificationPayload> &pending() const { return m_pending; }

private:
    QCoro::Task<void> openOrder(QQuickItem *navigator, NotificationPayload payload, AppUser user);
    QCoro::Task<void> openOffer(QQuickItem *navigator, NotificationPayload payload, AppUser user);
    QCoro::Task<void> openAnnouncement(QQuickItem *navigator, NotificationPayload payload);

    NotificationNavigationDependencies m_dependencies;
    std::optional<NotificationPayload> m_pending;
};

} // namespace quorvalin
