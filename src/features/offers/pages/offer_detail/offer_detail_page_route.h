#pragma once

#include "features/offers/models/offer.h"

#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// Opens the offer detail as a full-screen page on the navigator of a context.
namespace OfferDetailPageRoute {

inline const QUrl kPageUrl{QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/pages/offer_detail/OfferDetailPage.qml")};

QUrl pageUrl();
// An empty URL brings the real page back.
void setPageUrlForTests(const QUrl &url);
// The properties the page is made with.
QVariantMap pageProperties(const Offer &offer, bool showLinkedOrdersAction);

// Completes when the page is closed. Fails with StateError when context has no navigator.
QCoro::Task<void> push(QQuickItem *context, Offer offer, bool showLinkedOrdersAction);

} // namespace OfferDetailPageRoute

} // namespace quorvalin
