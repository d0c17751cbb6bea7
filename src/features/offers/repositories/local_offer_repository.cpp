#include "features/offers/repositories/local_offer_repository.h"

#include "features/offers/models/offer_copy_with.h"
#include "features/offers/models/offer_json.h"
#include "features/offers/repositories/company_bound_preference.h"
#include "features/offers/utils/offer_visibility.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace quorvalin {

namespace {

// One stored text: the "id" of its map when it has one, and the offer when it reads.
struct LocalOfferEntry {
    std::optional<QString> id;
    std::optional<Offer> offer;
    QString failure;
};

LocalOfferEntry localOfferRead(const QString &text)
{
    LocalOfferEntry entry;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        entry.failure = QStringLiteral("not a JSON map");
        return entry;
    }
    const auto id = json.find("id");
    if (id != json.end() && id->is_string())
        entry.id = QString::fromStdString(id->get<std::string>());
    try {
        entry.offer = OfferJson::fromJson(json);
    } catch (const FormatError &error) {
        entry.failure = error.message();
    }
    return entry;
}

// Only the "id" is needed to find an entry; reading all of it would refuse a damaged one.
std::optional<QString> localOfferIdOf(const QString &text)
{
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    const auto id = json.find("id");
    if (id == json.end() || !id->is_string())
        return std::nullopt;
    return QString::fromStdString(id->get<std::string>());
}

void localOfferReportSkipped(const LocalOfferEntry &entry, int index)
{
    const QString name = entry.id ? *entry.id : QStringLiteral("entry %1").arg(index);
    qDebug().noquote() << QStringLiteral("Skipped a locally saved offer that cannot be read: %1 (%2)").arg(name, entry.failure);
}

} // namespace

LocalOfferRepository::LocalOfferRepository() : LocalOfferRepository(nullptr, {}) {}

LocalOfferRepository::LocalOfferRepository(PreferenceStore *preferences, CompanyResolver company)
    : m_preferences(preferences), m_company(std::move(company))
{
}

PreferenceStore &LocalOfferRepository::preferences() const
{
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

std::optional<QString> LocalOfferRepository::activeCompany() const
{
    return m_company ? m_company() : CompanyBoundPreference::activeCompany();
}

QStringList LocalOfferRepository::entries() const
{
    PreferenceStore &store = preferences();
    if (CompanyBoundPreference::claim(store, kPreferenceKey, kCompanyKey, activeCompany()))
        qDebug().noquote() << "Cleared the offers saved locally for another company";
    return store.getStringList(kPreferenceKey).value_or(QStringList());
}

std::vector<Offer> LocalOfferRepository::readAll() const
{
    const QStringList texts = entries();
    std::vector<Offer> offers;
    offers.reserve(size_t(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        LocalOfferEntry entry = localOfferRead(texts.at(i));
        if (entry.offer)
            offers.push_back(std::move(*entry.offer));
        else
            localOfferReportSkipped(entry, i);
    }
    return offers;
}

std::optional<Offer> LocalOfferRepository::readById(const QString &id) const
{
    const QStringList texts = entries();
    for (int i = 0; i < texts.size(); ++i) {
        if (localOfferIdOf(texts.at(i)) != id)
            continue;
        LocalOfferEntry entry = localOfferRead(texts.at(i));
        if (!entry.offer)
            localOfferReportSkipped(entry, i);
        return entry.offer;
    }
    return std::nullopt;
}

void LocalOfferRepository::storeOffer(const Offer &offer) const
{
    QStringList texts = entries();
    const QString text = QString::fromStdString(OfferJson::toJson(offer).dump());
    bool replaced = false;
    for (QString &stored : texts) {
        if (localOfferIdOf(stored) == offer.id()) {
            stored = text;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        texts.prepend(text);
    preferences().setStringList(kPreferenceKey, texts);
    qDebug().noquote() << QStringLiteral("Offer successfully saved locally: ") + offer.id();
}

std::vector<Offer> LocalOfferRepository::offersOfCompany(const QString &companyId) const
{
    // entries() applies a change of company first.
    std::vector<Offer> offers = readAll();
    if (preferences().getString(kCompanyKey) != companyId)
        return {};
    return offers;
}

QCoro::Task<std::vector<Offer>> LocalOfferRepository::getOffers(std::optional<AppUser> viewer)
{
    if (!viewer)
        co_return std::vector<Offer>{};
    co_return OfferVisibility::filterForViewer(readAll(), *viewer);
}

CloudListenerRegistration LocalOfferRepository::watchOffers(std::optional<AppUser> user, OffersWatcher onOffers, WatchErrorHandler onError)
{
    auto live = std::make_shared<bool>(true);
    // Queued, so the list arrives after the caller holds its registration, as a cloud one does.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [preferences = m_preferences, company = m_company, user = std::move(user), live, onOffers = std::move(onOffers),
         onError = std::move(onError)] {
            if (!*live)
                return;
            *live = false;
            // The repository may be gone by now; a reader of the same store stands in.
            const LocalOfferRepository reader(preferences, company);
            std::vector<Offer> offers;
            try {
                offers = user ? OfferVisibility::filterForViewer(reader.readAll(), *user) : std::vector<Offer>{};
            } catch (...) {
                if (onError)
                    onError(std::current_exception());
                return;
            }
            onOffers(offers);
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([live] { *live = false; });
}

QCoro::Task<void> LocalOfferRepository::saveOffer(Offer offer)
{
    storeOffer(offer);
    co_return;
}

bool LocalOfferRepository::holdsId(const QString &id) const
{
    const QStringList texts = entries();
    return std::any_of(texts.begin(), texts.end(), [&id](const QString &text) { return localOfferIdOf(text) == id; });
}

QCoro::Task<void> LocalOfferRepository::createOffer(Offer offer)
{
    // Looking and writing happen with no wait in between, so nothing can slip in.
    if (holdsId(offer.id()))
        throw CloudException::alreadyExists(QStringLiteral("an offer with this id exists locally"));
    storeOffer(offer);
    co_return;
}

QCoro::Task<std::optional<Offer>> LocalOfferRepository::getOfferById(QString id)
{
    co_return readById(id);
}

QCoro::Task<void> LocalOfferRepository::deleteOffer(QString id)
{
    QStringList texts = entries();
    texts.removeIf([&id](const QString &text) { return localOfferIdOf(text) == id; });
    preferences().setStringList(kPreferenceKey, texts);
    qDebug().noquote() << QStringLiteral("Offer successfully deleted locally: ") + id;
    co_return;
}

QCoro::Task<void> LocalOfferRepository::updateVisibleToUserIds(QString offerId, QStringList ids)
{
    const std::optional<Offer> stored = readById(offerId);
    if (stored)
        storeOffer(OfferCopyWith::withVisibleToUserIds(*stored, ids));
    co_return;
}

} // namespace quorvalin
