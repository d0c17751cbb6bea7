/*
 * Keeps one process-wide opener for the price page, so that callers can open it without depending
 * on the code that shows it. setOpener replaces the opener, and open forwards to it and passes its
 * result back.
 */
#include "features/offers/services/edit_offer_pricing_route.h"

#include <QDebug>

#include <utility>

namespace quorvalin::EditOfferPricingRoute {

namespace {

Opener &registeredPricingOpener()
{
    // Built on first use, so registering does not depend on the initialisation order of other
    // files.
    static Opener opener;
    return opener;
}

} // namespace

void setOpener(Opener opener)
{
    registeredPricingOpener() = std::move(opener);
}

void clear()
{
    registeredPricingOpener() = nullptr;
}

bool hasOpener()
{
    return bool(registeredPricingOpener());
}

QCoro::Task<std::optional<Offer>> open(QQuickItem *context, EditOfferContext editContext)
{
    // A copy: the opener may be replaced while its page is shown.
    const Opener opener = registeredPricingOpener();
    if (!opener) {
        qDebug().noquote() << "No price page is registered; offer" << editContext.offer.id() << "not opened for editing.";
        co_return std::nullopt;
    }
    auto opening = opener(context, std::move(editContext));
    const std::optional<Offer> saved = co_await opening;
    co_return saved;
}

} // namespace quorvalin::EditOfferPricingRoute
