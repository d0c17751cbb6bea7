#include "features/offers/pages/offer_detail/offer_detail_navigation_handler.h"

#include "core/utils/label_translation.h"
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"
#include "features/offers/utils/offer_edit_policy.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace quorvalin {

QCoro::Task<std::optional<Offer>> OfferDetailNavigationHandler::openEditPricing(QQuickItem *context, Offer offer,
                                                                                bool hasActiveLinkedOrder)
{
    QPointer<QQuickItem> view = context;
    OfferDetailPageServices &services = OfferDetailPageServices::current();
    if (!OfferEditPolicy::canEditOfferPricing(offer, services.currentUser(), hasActiveLinkedOrder)) {
        const QString key = !offer.hasModuleConfiguration() || !hasActiveLinkedOrder ? QStringLiteral("offer_edit_legacy_blocked")
                                                                                     : QStringLiteral("offer_edit_linked_order_warning");
        services.showSnackBar(view, LabelTranslation::translate(key), AppSnackBarType::Warning);
        co_return std::nullopt;
    }
    auto preparing = services.prepareEditSession(offer);
    co_await preparing;
    if (!view)
        co_return std::nullopt;
    auto opening = services.openPricingPage(view, offer, std::nullopt, std::nullopt);
    const std::optional<Offer> saved = co_await opening;
    if (saved && view)
        services.showSnackBar(view, LabelTranslation::translate(QStringLiteral("offer_edit_save_success")), AppSnackBarType::Info);
    co_return saved;
}

} // namespace quorvalin
