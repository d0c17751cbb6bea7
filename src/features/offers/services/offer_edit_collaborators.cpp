#include "features/offers/services/offer_edit_collaborators.h"

#include "core/app/app_repository_registry.h"
#include "core/utils/unix_millis_hex.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/controllers/discount_request_controller.h"
#include "platform/clock/clock.h"


namespace quorvalin {

namespace {

std::shared_ptr<OfferEditCollaborators> &installedOfferEditCollaborators()
{
    static std::shared_ptr<OfferEditCollaborators> collaborators = std::make_shared<OfferEditCollaborators>();
    return collaborators;
}

} // namespace

OfferRepository *OfferEditCollaborators::offerRepository()
{
    return AppRepositoryRegistry::offerRepository();
}

std::optional<AppUser> OfferEditCollaborators::currentUser()
{
    return AuthController::instance().currentUser();
}

std::vector<Offer> OfferEditCollaborators::listedOffers()
{
    // The offers list controller feeds this once it exists.
    return {};
}

void OfferEditCollaborators::replaceOfferInList(const Offer &offer)
{
    // The offers list controller takes the record here once it exists.
    Q_UNUSED(offer);
}

QCoro::Task<Offer> OfferEditCollaborators::applyFulfillmentRenumbering(std::optional<DiscountRequest> request, Offer offer)
{
    if (!request || !request->requestedFromExistingOfferDetail())
        co_return offer;
    // The device-local form of the offer number; the company-wide counter replaces it.
    Offer::Fields fields = offer.fields();
    fields.offerNumber = UnixMillisHex::encodeMillis(Clock::instance().nowUtc().toMSecsSinceEpoch());
    fields.archiveEmailSentAt.reset();
    co_return Offer(std::move(fields));
}

QCoro::Task<void> OfferEditCollaborators::completeDiscountRequest(AppUser user, DiscountRequest request)
{
    auto completing = DiscountRequestController::instance().completeRequest(std::move(user), std::move(request));
    co_await completing;
}

QString OfferEditCollaborators::searchForm(const QString &text)
{
    QString form = text.trimmed();
    form.replace(QChar(0x0130), QLatin1Char('i'));
    form.replace(QLatin1Char('I'), QChar(0x0131));
    form = form.toLower();
    form.replace(QChar(0x0131), QLatin1Char('i'));
    return form;
}

bool OfferEditCollaborators::isStainlessOffer(const Offer &offer)
{
    if (offer.isStainless())
        return true;
    const QString &material = offer.material();
    if (material.contains(QStringLiteral("Paslanmaz")) || material.contains(QStringLiteral("AISI 304")))
        return true;
    const QString lower = material.toLower();
    return lower.contains(QStringLiteral("stainless")) || lower.contains(QStringLiteral("rostfrei"))
        || lower.contains(QStringLiteral("edelstahl"));
}

OfferEditCollaborators &OfferEditCollaborators::instance()
{
    return *installedOfferEditCollaborators();
}

std::shared_ptr<OfferEditCollaborators> OfferEditCollaborators::shared()
{
    return installedOfferEditCollaborators();
}

void OfferEditCollaborators::setInstance(std::shared_ptr<OfferEditCollaborators> collaborators)
{
    installedOfferEditCollaborators() = collaborators ? std::move(collaborators) : std::make_shared<OfferEditCollaborators>();
}

} // namespace quorvalin
