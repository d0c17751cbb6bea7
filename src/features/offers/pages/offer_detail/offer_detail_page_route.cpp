/*
 * Builds the URL and initial properties of the offer detail page, then pushes them on the
 * navigator of the given context and completes when that push has finished.
 */
#include "features/offers/pages/offer_detail/offer_detail_page_route.h"

#include "core/services/navigator_page_push.h"

#include <QVariant>

namespace quorvalin::OfferDetailPageRoute {

namespace {

QUrl &offerDetailPageOverride()
{
    static QUrl url;
    return url;
}

} // namespace

QUrl pageUrl()
{
    // An empty override means that none is set, so kPageUrl applies until a test sets another URL.
    return offerDetailPageOverride().isEmpty() ? kPageUrl : offerDetailPageOverride();
}

void setPageUrlForTests(const QUrl &url)
{
    offerDetailPageOverride() = url;
}

QVariantMap pageProperties(const Offer &offer, bool showLinkedOrdersAction)
{
    return {{QStringLiteral("offer"), QVariant::fromValue(offer)}, {QStringLiteral("showLinkedOrdersAction"), showLinkedOrdersAction}};
}

QCoro::Task<void> push(QQuickItem *context, Offer offer, bool showLinkedOrdersAction)
{
    auto showing = NavigatorPagePush::pushAndWait(context, pageUrl(), pageProperties(offer, showLinkedOrdersAction));
    co_await showing;
}

} // namespace quorvalin::OfferDetailPageRoute
