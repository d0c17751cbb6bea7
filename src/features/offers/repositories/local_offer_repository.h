#pragma once

#include "core/repositories/local_record_list.h"
#include "features/offers/repositories/offer_repository.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvalin {

// The offers in the preference store: under "saved_offers_list" a list of texts, each the JSON
// key map of one offer, newest first; entries are matched by the "id" of their map. The list
// belongs to one company, whose id is kept beside it: once another company is active the list
// is cleared before anything reads or writes it, so offers never cross companies.
//
// Every write reads, changes and stores the whole list in one go, with no wait in between, and
// the store works on memory at once: overlapping writes follow one another and none is lost.
// An entry that cannot be read is left out of what is read (one debug line naming it) and kept
// as it is by writes of other offers.
class LocalOfferRepository final : public OfferRepository {
public:
    static inline const QString kPreferenceKey = QStringLiteral("saved_offers_list");
    static inline const QString kCompanyKey = QStringLiteral("saved_offers_list_company_id");

    // The active company, or none (local-only mode before any company was known): a list is
    // then left as it is, whoever's it was.
    using CompanyResolver = std::function<std::optional<QString>()>;

    // The installation's preference store and the company of CompanyContext.
    LocalOfferRepository();
    // Null: the installation's store at the time of the call; an empty resolver: CompanyContext.
    LocalOfferRepository(PreferenceStore *preferences, CompanyResolver company);

    QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser> viewer) override;
    // One list (the same as getOffers), never inside this call, then nothing more.
    CloudListenerRegistration watchOffers(std::optional<AppUser> user, OffersWatcher onOffers, WatchErrorHandler onError) override;
    QCoro::Task<void> saveOffer(Offer offer) override;
    // Refuses an id that is taken, also by an entry that no longer reads.
    QCoro::Task<void> createOffer(Offer offer) override;
    QCoro::Task<std::optional<Offer>> getOfferById(QString id) override;
    QCoro::Task<void> deleteOffer(QString id) override;
    QCoro::Task<void> updateVisibleToUserIds(QString offerId, QStringList ids) override;

    // Every readable stored offer, unfiltered, when the list belongs to that company (after the
    // change of company has been applied); none otherwise.
    std::vector<Offer> offersOfCompany(const QString &companyId) const;

private:
    LocalRecordList<Offer> m_list;
};

} // namespace quorvalin
