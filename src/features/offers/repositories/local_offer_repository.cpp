/*
 * Adapts the generic local record list to offers and adds viewer filtering on top. The form built
 * by localOfferForm tells the list its keys, how to read and write an entry, and which id it has;
 * the list does the storage work, and the methods here are thin calls to it. None of the
 * coroutines suspends, so each finishes its work on the store within the call. Filtering happens
 * on reading for a viewer, while lookups by id and offersOfCompany return offers unfiltered.
 */
#include "features/offers/repositories/local_offer_repository.h"

#include "core/repositories/local_list_delivery.h"
#include "features/offers/models/offer_copy_with.h"
#include "features/offers/models/offer_json.h"
#include "features/offers/utils/offer_visibility.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/preference_store.h"

#include <nlohmann/json.hpp>

namespace quorvalin {

namespace {

LocalRecordList<Offer>::Read localOfferRead(const nlohmann::ordered_json &json)
{
    LocalRecordList<Offer>::Read read;
    try {
        read.record = OfferJson::fromJson(json);
    } catch (const FormatError &error) {
        // Returned as text so that one bad entry does not stop the reading of the others.
        read.failure = error.message();
    }
    return read;
}

LocalRecordList<Offer>::Form localOfferForm()
{
    // The fields are filled by position, so their order must match the form's declaration; the
    // three texts at the end would swap without a compile error.
    return LocalRecordList<Offer>::Form{
        LocalOfferRepository::kPreferenceKey,
        LocalOfferRepository::kCompanyKey,
        &localOfferRead,
        [](const Offer &offer) { return QString::fromStdString(OfferJson::toJson(offer).dump()); },
        [](const Offer &offer) { return offer.id(); },
        QStringLiteral("offer"),
        QStringLiteral("offers"),
        QStringLiteral("Offer"),
    };
}

} // namespace

LocalOfferRepository::LocalOfferRepository() : LocalOfferRepository(nullptr, {}) {}

LocalOfferRepository::LocalOfferRepository(PreferenceStore *preferences, CompanyResolver company)
    : m_list(localOfferForm(), preferences, std::move(company))
{
}

std::vector<Offer> LocalOfferRepository::offersOfCompany(const QString &companyId) const
{
    // Reading applies a change of company first.
    std::vector<Offer> offers = m_list.readAll();
    // A list with no recorded company also gives nothing, since an absent value is unequal to
    // every id. This check keeps a migration from writing one company's offers into another.
    if (m_list.preferences().getString(kCompanyKey) != companyId)
        return {};
    return offers;
}

QCoro::Task<std::vector<Offer>> LocalOfferRepository::getOffers(std::optional<AppUser> viewer)
{
    if (!viewer)
        co_return std::vector<Offer>{};
    co_return OfferVisibility::filterForViewer(m_list.readAll(), *viewer);
}

CloudListenerRegistration LocalOfferRepository::watchOffers(std::optional<AppUser> user, OffersWatcher onOffers, WatchErrorHandler onError)
{
    // The repository may be gone when the list is read; a copy of its list stands in.
    const auto read = [list = m_list, user = std::move(user)] {
        // The user is captured but the list is read only when this runs, so offers saved in the
        // meantime are included.
        return user ? OfferVisibility::filterForViewer(list.readAll(), *user) : std::vector<Offer>{};
    };
    return LocalListDelivery::deliverOnce<Offer>(read, std::move(onOffers), std::move(onError));
}

QCoro::Task<void> LocalOfferRepository::saveOffer(Offer offer)
{
    m_list.store(offer);
    co_return;
}

QCoro::Task<void> LocalOfferRepository::createOffer(Offer offer)
{
    // Looking and writing happen with no wait in between, so nothing can slip in.
    if (m_list.holdsId(offer.id()))
        throw CloudException::alreadyExists(QStringLiteral("an offer with this id exists locally"));
    // Reached only for a free id, so this store adds an offer and cannot replace one.
    m_list.store(offer);
    co_return;
}

QCoro::Task<std::optional<Offer>> LocalOfferRepository::getOfferById(QString id)
{
    co_return m_list.readById(id);
}

QCoro::Task<void> LocalOfferRepository::deleteOffer(QString id)
{
    m_list.remove(id);
    co_return;
}

QCoro::Task<void> LocalOfferRepository::updateVisibleToUserIds(QString offerId, QStringList ids)
{
    // The stored offer is read afresh and only its grant list is swapped, so its other fields are
    // written back as they are now, not as the caller last saw them.
    const std::optional<Offer> stored = m_list.readById(offerId);
    if (stored)
        m_list.store(OfferCopyWith::withVisibleToUserIds(*stored, ids));
    co_return;
}

} // namespace quorvalin
