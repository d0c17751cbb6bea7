/*
 * Leads a pricing edit from the permission check through the pricing page to the closing message,
 * either as a plain edit or to fulfil a discount request. The request in the options selects the
 * rule, the message and whether the offer is archived afterwards. The screen can go away at each
 * wait, so whether it is still shown is asked again before the next step that depends on it.
 */
#include "features/offers/pages/offer_detail/offer_detail_navigation_handler.h"

#include "core/utils/label_translation.h"
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"
#include "features/offers/utils/discount_request_policy.h"
#include "features/offers/utils/offer_edit_policy.h"

#include <QPointer>
#include <QQuickItem>

#include <utility>

namespace quorvalin {

namespace {

// The warning of a refused pricing edit, naming why.
QString editPricingRefusalKey(const Offer &offer, bool hasActiveLinkedOrder, const OfferEditPricingOptions &options)
{
    // Called once the edit is refused; the first matching case names the reason. With a module
    // configuration, no request, a pending one and a linked order, the pending request is named,
    // because it is tested before the order.
    const std::optional<DiscountRequest> &request = options.discountRequest;
    if (!offer.hasModuleConfiguration())
        return QStringLiteral("offer_edit_legacy_blocked");
    if (request && request->status() != DiscountRequestStatus::pending)
        return QStringLiteral("discount_request_stale_state");
    if (!request && options.hasPendingRequest)
        return QStringLiteral("discount_request_pending_title");
    if (!request && hasActiveLinkedOrder)
        return QStringLiteral("offer_edit_linked_order_warning");
    // Also reached when none of the cases above explains the refusal, for example a pending
    // request that the current user may not fulfil.
    return QStringLiteral("offer_edit_legacy_blocked");
}

} // namespace

QCoro::Task<std::optional<Offer>> OfferDetailNavigationHandler::openEditPricing(QQuickItem *context, Offer offer,
                                                                                bool hasActiveLinkedOrder,
                                                                                OfferEditPricingOptions options)
{
    // The item can be destroyed during a wait, so it is held by a guarded pointer; if the caller
    // gives no isShown, the item's existence decides.
    QPointer<QQuickItem> view = context;
    std::function<bool()> isShown = options.isShown ? options.isShown : std::function<bool()>([view] { return !view.isNull(); });
    OfferDetailPageServices &services = OfferDetailPageServices::current();
    const std::optional<AppUser> current = services.currentUser();
    const std::optional<DiscountRequest> request = options.discountRequest;
    // A stale screen may still offer the action: the rule is asked again, and a pending request
    // blocks a plain pricing edit as it blocks the button.
    const bool allowed = request ? DiscountRequestPolicy::canFulfillDiscountRequest(*request, current)
                                 : OfferEditPolicy::canEditOfferPricing(offer, current, hasActiveLinkedOrder) && !options.hasPendingRequest;
    if (!allowed) {
        if (isShown())
            services.showSnackBar(view, LabelTranslation::translate(editPricingRefusalKey(offer, hasActiveLinkedOrder, options)),
                                  AppSnackBarType::Warning);
        co_return std::nullopt;
    }
    // The session is prepared before the pricing page opens, and the page is not opened if the
    // screen has gone by then.
    auto preparing = services.prepareEditSession(offer);
    co_await preparing;
    if (!isShown())
        co_return std::nullopt;
    auto opening = services.openPricingPage(view, offer, request ? std::optional<QString>(request->id()) : std::nullopt,
                                            request ? std::optional<QString>(request->reason()) : std::nullopt);
    const std::optional<Offer> saved = co_await opening;
    // An empty result therefore does not prove that nothing was saved: a saved offer is also
    // dropped when the screen has gone.
    if (!saved || !isShown())
        co_return std::nullopt;
    if (!request) {
        services.showSnackBar(view, LabelTranslation::translate(QStringLiteral("offer_edit_save_success")), AppSnackBarType::Info);
        co_return saved;
    }
    services.showSnackBar(view, LabelTranslation::translate(QStringLiteral("discount_request_completed_success")),
                          AppSnackBarType::Info);
    // Only a fulfilled request gets here. The caller receives the offer that archiving returns,
    // not the one from the pricing page.
    auto archiving = services.generatePdfAndArchive(view, *saved);
    const Offer archived = co_await archiving;
    co_return archived;
}

} // namespace quorvalin
