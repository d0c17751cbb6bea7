#include "features/assembly_plan/repositories/local_assembly_reservation_repository.h"

#include "core/repositories/local_list_delivery.h"
#include "features/assembly_plan/models/assembly_reservation_type.h"
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"
#include "platform/cloud/cloud_map.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/preference_store.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace quorvalin {

namespace {

// One member of the stored object: its text as stored, and its reservation when it reads.
struct LocalReservationMember {
    std::string id;
    std::string text;
    std::optional<AssemblyReservation> reservation;
    QString failure;
    bool retired = false;
};

// The members in id order. A missing or empty text is no reservation; a text that is not a
// JSON object fails, since writing over it would lose whatever it holds.
std::vector<LocalReservationMember> parseLocalReservations(const QString &text)
{
    std::vector<LocalReservationMember> members;
    if (text.isEmpty())
        return members;
    // A sorted map: an ordered one looks every key up one by one while parsing, which at
    // thousands of reservations costs more than the rest of a read.
    const nlohmann::json stored = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (stored.is_discarded() || !stored.is_object())
        throw FormatError(QStringLiteral("The local assembly reservations under \"assembly_reservations_v1\" are not a JSON object."));
    members.reserve(stored.size());
    for (const auto &[name, value] : stored.items()) {
        LocalReservationMember member;
        member.id = name;
        if (!value.is_object()) {
            member.text = value.dump();
            member.failure = QStringLiteral("not a JSON map");
            members.push_back(std::move(member));
            continue;
        }
        const auto type = value.find("type");
        if (type != value.end() && type->is_string()
            && AssemblyReservationTypeStorage::isRetiredStorageValue(QString::fromStdString(type->get<std::string>()))) {
            member.retired = true;
            members.push_back(std::move(member));
            continue;
        }
        const nlohmann::ordered_json ordered(value);
        CloudMap map = CloudMap::fromJson(ordered);
        map.insert(QStringLiteral("id"), QString::fromStdString(name));
        try {
            member.reservation = AssemblyReservation::fromJson(map);
        } catch (const std::exception &error) {
            // One damaged member must not hide the others; it stays stored with its contents.
            member.failure = QString::fromUtf8(error.what());
            member.text = ordered.dump();
        }
        members.push_back(std::move(member));
    }
    return members;
}

void reportUnreadableLocalReservations(const std::vector<LocalReservationMember> &members)
{
    for (const LocalReservationMember &member : members) {
        if (!member.reservation && !member.retired)
            qDebug().noquote() << QStringLiteral("Skipped a locally saved assembly reservation that cannot be read: %1 (%2)")
                                      .arg(QString::fromStdString(member.id), member.failure);
    }
}

std::string localReservationText(const AssemblyReservation &reservation)
{
    return reservation.toJson().toJson().dump();
}

bool localReservationAnchorBefore(const AssemblyReservation &a, const AssemblyReservation &b)
{
    return a.reservationDate() < b.reservationDate();
}

} // namespace

struct LocalAssemblyReservationRepository::Watch {
    const LocalAssemblyReservationRepository *store = nullptr;
    QString startKey;
    QString endKey;
    ReservationsWatcher onReservations;
    WatchErrorHandler onError;
    CloudListenerRegistration queued;

    // One delivery waits at a time: it reads the store as it then stands.
    static void deliver(const std::shared_ptr<Watch> &watch)
    {
        if (!watch->store || watch->queued.isActive())
            return;
        const std::weak_ptr<Watch> weak = watch;
        watch->queued = LocalListDelivery::deliverOnce<AssemblyReservation>(
            [weak] {
                const std::shared_ptr<Watch> held = weak.lock();
                return held && held->store ? held->store->readInRange(held->startKey, held->endKey) : std::vector<AssemblyReservation>();
            },
            [weak](const std::vector<AssemblyReservation> &reservations) {
                const std::shared_ptr<Watch> held = weak.lock();
                if (!held)
                    return;
                // Moved out first: the watcher may queue the next delivery or end the watch.
                CloudListenerRegistration done = std::move(held->queued);
                const ReservationsWatcher onReservations = held->onReservations;
                if (onReservations)
                    onReservations(reservations);
            },
            [weak](std::exception_ptr failure) {
                const std::shared_ptr<Watch> held = weak.lock();
                if (!held)
                    return;
                CloudListenerRegistration done = std::move(held->queued);
                const WatchErrorHandler onError = held->onError;
                if (onError)
                    onError(failure);
            });
    }
};

LocalAssemblyReservationRepository::LocalAssemblyReservationRepository() : LocalAssemblyReservationRepository(nullptr, {}) {}

LocalAssemblyReservationRepository::LocalAssemblyReservationRepository(PreferenceStore *preferences,
                                                                       CompanyBoundPreference::CompanyResolver company)
    : m_preferences(preferences), m_company(std::move(company))
{
}

LocalAssemblyReservationRepository::~LocalAssemblyReservationRepository()
{
    for (const std::weak_ptr<Watch> &weak : m_watches) {
        if (const std::shared_ptr<Watch> watch = weak.lock()) {
            watch->store = nullptr;
            watch->queued.remove();
        }
    }
}

PreferenceStore &LocalAssemblyReservationRepository::preferences() const
{
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

QString LocalAssemblyReservationRepository::storedText() const
{
    PreferenceStore &store = preferences();
    const std::optional<QString> company = m_company ? m_company() : CompanyBoundPreference::activeCompany();
    if (CompanyBoundPreference::claim(store, kPreferenceKey, kCompanyKey, company))
        qDebug().noquote() << "Cleared the assembly reservations saved locally for another company";
    return store.getString(kPreferenceKey).value_or(QString());
}

std::vector<AssemblyReservation> LocalAssemblyReservationRepository::readAll() const
{
    const std::vector<LocalReservationMember> members = parseLocalReservations(storedText());
    reportUnreadableLocalReservations(members);
    std::vector<AssemblyReservation> reservations;
    reservations.reserve(members.size());
    for (const LocalReservationMember &member : members) {
        if (member.reservation)
            reservations.push_back(*member.reservation);
    }
    return reservations;
}

std::vector<AssemblyReservation> LocalAssemblyReservationRepository::readInRange(const QString &startKey, const QString &endKey) const
{
    std::vector<AssemblyReservation> reservations = readAll();
    std::erase_if(reservations, [&](const AssemblyReservation &reservation) {
        return !ReservationAssemblyOccupancy::intersectsRange(reservation, startKey, endKey);
    });
    std::stable_sort(reservations.begin(), reservations.end(), &localReservationAnchorBefore);
    return reservations;
}

void LocalAssemblyReservationRepository::storeAnswer(const std::vector<AssemblyReservation> &reservations, const QString &startKey,
                                                     const QString &endKey, const QSet<QString> &presentIds) const
{
    write(reservations, LocalAnswerRange{startKey, endKey, &presentIds}, QString());
}

void LocalAssemblyReservationRepository::write(const std::vector<AssemblyReservation> &reservations,
                                               const std::optional<LocalAnswerRange> &answered, const QString &removedId) const
{
    std::vector<LocalReservationMember> members = parseLocalReservations(storedText());
    const std::string removed = removedId.toStdString();
    // Removing what is not stored changes nothing.
    if (reservations.empty() && !answered
        && std::none_of(members.begin(), members.end(), [&removed](const LocalReservationMember &m) { return m.id == removed; }))
        return;
    std::unordered_map<std::string, std::size_t> positions;
    positions.reserve(members.size() + reservations.size());
    std::vector<bool> dropped(members.size(), false);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const LocalReservationMember &member = members[i];
        positions.emplace(member.id, i);
        if (member.retired || (!removed.empty() && member.id == removed)) {
            dropped[i] = true;
            continue;
        }
        // Only readable reservations are judged, by the query's own test: the anchor between the keys.
        if (!answered || !member.reservation)
            continue;
        const QString &anchor = member.reservation->reservationDate();
        dropped[i] = anchor >= answered->startKey && anchor <= answered->endKey
                     && !answered->presentIds->contains(QString::fromStdString(member.id));
    }
    for (const AssemblyReservation &reservation : reservations) {
        const std::string id = reservation.id().toStdString();
        const auto found = positions.find(id);
        if (found != positions.end()) {
            members[found->second].text = localReservationText(reservation);
            dropped[found->second] = false;
        } else {
            positions.emplace(id, members.size());
            members.push_back(LocalReservationMember{id, localReservationText(reservation), std::nullopt, QString(), false});
            dropped.push_back(false);
        }
    }
    std::string text = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (dropped[i])
            continue;
        if (text.size() > 1)
            text += ',';
        // Readable members in their own key order (parsing sorted their keys).
        text += nlohmann::json(members[i].id).dump() + ':';
        text += members[i].text.empty() ? localReservationText(*members[i].reservation) : members[i].text;
    }
    text += '}';
    preferences().setString(kPreferenceKey, QString::fromStdString(text));
}

CloudListenerRegistration LocalAssemblyReservationRepository::watchReservationsInRange(QString startKey, QString endKey,
                                                                                       ReservationsWatcher onReservations,
                                                                                       WatchErrorHandler onError)
{
    auto watch = std::make_shared<Watch>();
    watch->store = this;
    watch->startKey = std::move(startKey);
    watch->endKey = std::move(endKey);
    watch->onReservations = std::move(onReservations);
    watch->onError = std::move(onError);
    std::erase_if(m_watches, [](const std::weak_ptr<Watch> &weak) { return weak.expired(); });
    m_watches.push_back(watch);
    Watch::deliver(watch);
    return CloudListenerRegistration([watch] {
        watch->store = nullptr;
        watch->queued.remove();
    });
}

void LocalAssemblyReservationRepository::deliverAgain()
{
    for (const std::weak_ptr<Watch> &weak : m_watches) {
        if (const std::shared_ptr<Watch> watch = weak.lock())
            Watch::deliver(watch);
    }
}

QCoro::Task<void> LocalAssemblyReservationRepository::saveReservation(AssemblyReservation reservation)
{
    write({reservation}, std::nullopt, QString());
    deliverAgain();
    co_return;
}

QCoro::Task<void> LocalAssemblyReservationRepository::deleteReservation(QString id)
{
    write({}, std::nullopt, id);
    deliverAgain();
    co_return;
}

QCoro::Task<std::vector<AssemblyReservation>> LocalAssemblyReservationRepository::getReservationsInRange(QString startKey, QString endKey)
{
    co_return readInRange(startKey, endKey);
}

} // namespace quorvalin
