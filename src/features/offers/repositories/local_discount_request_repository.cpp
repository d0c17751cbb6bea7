/*
 * Keeps discount requests as one JSON object in the preference store and answers lookups, badge
 * maps and replacements from it. Each operation goes through loadAll, which first settles which
 * company the text belongs to, then works on a plain vector; changes go back through persistAll,
 * which writes the whole object again. No operation suspends between the two, so each load sees
 * the result of the change before it. The watch is a single queued read that reuses badgesNow.
 */
#include "features/offers/repositories/local_discount_request_repository.h"

#include "features/offers/models/discount_request_json.h"
#include "features/offers/utils/discount_request_list_badge_resolver.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <memory>

namespace quorvalin {

void putDiscountRequest(std::vector<DiscountRequest> &requests, const DiscountRequest &request)
{
    // Replacing in place keeps the request's position, which matters because the first pending
    // request of an offer is found by stored order.
    auto found = std::find_if(requests.begin(), requests.end(), [&](const DiscountRequest &stored) { return stored.id() == request.id(); });
    if (found != requests.end())
        *found = request;
    else
        requests.push_back(request);
}

LocalDiscountRequestRepository::LocalDiscountRequestRepository(PreferenceStore *preferences, CompanyBoundPreference::CompanyResolver company)
    : m_preferences(preferences), m_company(std::move(company))
{
}

PreferenceStore &LocalDiscountRequestRepository::preferences() const
{
    // Resolved at each use, so a repository built without a store holds no reference to the shared
    // instance.
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

std::vector<DiscountRequest> LocalDiscountRequestRepository::loadAll() const
{
    const std::optional<QString> company = m_company ? m_company() : CompanyBoundPreference::activeCompany();
    // Must come before the text is read: it is what clears requests of another company. This means
    // that even a const read can change the store.
    if (CompanyBoundPreference::claim(preferences(), kPreferenceKey, kCompanyKey, company))
        qDebug().noquote() << "Cleared the discount requests saved locally for another company";
    const std::optional<QString> text = preferences().getString(kPreferenceKey);
    if (!text || text->isEmpty())
        return {};
    // With exceptions turned off, the parser marks bad text as discarded, which the next lines
    // turn into the FormatError callers expect.
    const nlohmann::ordered_json stored = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
    if (stored.is_discarded())
        throw FormatError(QStringLiteral("The stored discount requests are not JSON."));
    std::vector<DiscountRequest> requests;
    // Valid JSON of another kind, such as a list, counts as no requests and is not an error.
    if (!stored.is_object())
        return requests;
    // Two entries whose records carry the same id collapse into one: the later record wins but
    // takes the earlier one's position.
    for (const auto &entry : stored.items()) {
        if (!entry.value().is_object())
            continue;
        // Keyed by the record's own id; the outer key is only where it was stored.
        putDiscountRequest(requests, DiscountRequestJson::fromJson(CloudMap::fromJson(entry.value())));
    }
    return requests;
}

void LocalDiscountRequestRepository::persistAll(const std::vector<DiscountRequest> &requests)
{
    // The ordered variant keeps keys as inserted; the plain one would sort them by id and lose the
    // stored order on the next load.
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (const DiscountRequest &request : requests)
        stored[request.id().toStdString()] = DiscountRequestJson::toJson(request).toJson();
    preferences().setString(kPreferenceKey, QString::fromStdString(stored.dump()));
}

DiscountRequestRepository::BadgeMap LocalDiscountRequestRepository::badgesNow(const std::optional<QString> &requesterFilterUserId) const
{
    std::vector<DiscountRequest> requests = loadAll();
    // An absent filter and an empty one mean the same: requests of all requesters count.
    if (requesterFilterUserId && !requesterFilterUserId->isEmpty())
        std::erase_if(requests, [&](const DiscountRequest &request) { return request.requestedByUserId() != *requesterFilterUserId; });
    return DiscountRequestListBadgeResolver::resolveBadges(requests);
}

QCoro::Task<void> LocalDiscountRequestRepository::saveRequest(DiscountRequest request)
{
    // If loading throws, nothing has been written yet and the stored text stays as it was.
    std::vector<DiscountRequest> requests = loadAll();
    putDiscountRequest(requests, request);
    persistAll(requests);
    co_return;
}

QCoro::Task<std::optional<DiscountRequest>> LocalDiscountRequestRepository::getRequestById(QString id)
{
    const std::vector<DiscountRequest> requests = loadAll();
    for (const DiscountRequest &request : requests) {
        if (request.id() == id) {
            const DiscountRequest found = request;
            co_return found;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::vector<DiscountRequest>> LocalDiscountRequestRepository::getRequestsByOfferId(QString offerId)
{
    std::vector<DiscountRequest> requests = loadAll();
    std::erase_if(requests, [&](const DiscountRequest &request) { return request.offerId() != offerId; });
    // Newest first, and requests of the same time keep their stored order. Times 10, 30, 10 come
    // out as 30, then the first 10, then the second.
    std::stable_sort(requests.begin(), requests.end(),
                     [](const DiscountRequest &a, const DiscountRequest &b) { return a.requestedAt() > b.requestedAt(); });
    co_return requests;
}

QCoro::Task<std::optional<DiscountRequest>> LocalDiscountRequestRepository::getPendingRequestByOfferId(QString offerId)
{
    const std::vector<DiscountRequest> requests = loadAll();
    for (const DiscountRequest &request : requests) {
        if (request.offerId() == offerId && request.status() == DiscountRequestStatus::pending) {
            const DiscountRequest found = request;
            co_return found;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<DiscountRequestRepository::BadgeMap>
LocalDiscountRequestRepository::getDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId)
{
    co_return badgesNow(requesterFilterUserId);
}

CloudListenerRegistration LocalDiscountRequestRepository::watchDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId,
                                                                                                 BadgesWatcher onBadges,
                                                                                                 WatchErrorHandler onError)
{
    // Shared by the queued call and the registration: either side can end the watch, and the flag
    // outlives both the repository and this call.
    auto live = std::make_shared<bool>(true);
    // Queued, so the map arrives after the caller holds its registration, as a cloud one does.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [preferences = m_preferences, company = m_company, live, requesterFilterUserId, onBadges = std::move(onBadges), onError = std::move(onError)] {
            // The registration was removed before the event loop got here, so neither handler may
            // be called.
            if (!*live)
                return;
            *live = false;
            BadgeMap badges;
            try {
                // Reads through a temporary repository made from the captured store pointer and
                // resolver, because the one that was asked may be gone by now. The store itself
                // must still exist.
                badges = LocalDiscountRequestRepository(preferences, company).badgesNow(requesterFilterUserId);
            } catch (...) {
                if (onError)
                    onError(std::current_exception());
                return;
            }
            // Outside the try block, so an exception thrown by the watcher is not reported to
            // onError as a failed read.
            if (onBadges)
                onBadges(badges);
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([live] { *live = false; });
}

QCoro::Task<void> LocalDiscountRequestRepository::replaceRequestsForOfferId(QString offerId, std::vector<DiscountRequest> requests)
{
    std::vector<DiscountRequest> stored = loadAll();
    std::erase_if(stored, [&](const DiscountRequest &request) { return request.offerId() == offerId; });
    // Matching is by id alone: a given request whose id is still stored under another offer
    // replaces that record.
    for (const DiscountRequest &request : requests)
        putDiscountRequest(stored, request);
    persistAll(stored);
    co_return;
}

QCoro::Task<void> LocalDiscountRequestRepository::replaceListBadgeRequests(std::vector<DiscountRequest> requests)
{
    std::vector<DiscountRequest> stored = loadAll();
    // Cancelled requests survive this step, but a given request with the id of a cancelled one
    // still takes its place below.
    std::erase_if(stored, [](const DiscountRequest &request) { return request.status() != DiscountRequestStatus::cancelled; });
    for (const DiscountRequest &request : requests)
        putDiscountRequest(stored, request);
    persistAll(stored);
    co_return;
}

QCoro::Task<void> LocalDiscountRequestRepository::clearPendingRequestsForOfferId(QString offerId)
{
    std::vector<DiscountRequest> stored = loadAll();
    // Requests of this offer with another status, and pending ones of other offers, stay in place.
    std::erase_if(stored, [&](const DiscountRequest &request) {
        return request.offerId() == offerId && request.status() == DiscountRequestStatus::pending;
    });
    persistAll(stored);
    co_return;
}

} // namespace quorvalin
