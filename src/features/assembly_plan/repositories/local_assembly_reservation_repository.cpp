/*
 * Keeps all reservations as one JSON text in a preference entry and rebuilds that text on each
 * effective write. Reads run from storedText through parseLocalReservations and
 * decodeLocalReservation to a list, which readInRange filters and sorts. Saves, deletes and cloud
 * answers meet in write, which works on the parsed members and decodes just those whose removal
 * depends on their date. Save and delete then call deliverAgain, which queues a delivery for each
 * live Watch; that delivery reads the entry when it runs. A Watch lives as long as its
 * registration, and a null store pointer marks it as ended.
 */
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

// The keys of a stored reservation in the order the writer puts them.
constexpr const char *kLocalReservationKeyOrder[] = {"id",           "reservationDate", "reservationDateKeys", "type", "orderId",
                                                     "customerName", "note",            "tankInfoText",        "sortAt", "isDelivered",
                                                     "createdByUserId", "createdAt",    "updatedAt"};

// One member of the stored object as parsed, and once decoded its reservation or why it does
// not read. Retired members are no reservation and are dropped by writes.
struct LocalReservationMember {
    std::string id;
    nlohmann::json value;
    bool retired = false;
    bool decoded = false;
    // Stays empty both before decoding and after a failed one, so decoded has to be looked at as
    // well to tell the two apart.
    std::optional<AssemblyReservation> reservation;
    QString failure;
    // What a write puts in its place.
    std::optional<std::string> replacement;
};

// The members in id order, not yet decoded. A missing or empty text is no reservation; a text
// that is not a JSON object fails, since writing over it would lose whatever it holds.
std::vector<LocalReservationMember> parseLocalReservations(const QString &text)
{
    std::vector<LocalReservationMember> members;
    if (text.isEmpty())
        return members;
    // A sorted map: an ordered one looks every key up one by one while parsing, which at
    // thousands of reservations costs more than the rest of a read.
    nlohmann::json stored = nlohmann::json::parse(text.toStdString(), nullptr, false);
    // Parsing runs with exceptions turned off, so broken text comes back as a discarded value and
    // fails here the same way as valid JSON of another kind, such as "[]".
    if (stored.is_discarded() || !stored.is_object())
        throw FormatError(QStringLiteral("The local assembly reservations under \"assembly_reservations_v1\" are not a JSON object."));
    members.reserve(stored.size());
    for (auto &[name, value] : stored.items()) {
        LocalReservationMember member;
        member.id = name;
        // The type is looked up in the raw value, so a retired member is recognised without
        // decoding it. A member that is no object, or whose type is not a text, counts as not
        // retired and is left for decodeLocalReservation to judge.
        const auto type = value.is_object() ? value.find("type") : value.end();
        member.retired = type != value.end() && type->is_string()
                         && AssemblyReservationTypeStorage::isRetiredStorageValue(QString::fromStdString(type->get<std::string>()));
        // Moved only after the retired check, because the iterator in type points into value.
        member.value = std::move(value);
        members.push_back(std::move(member));
    }
    return members;
}

// Reads the member's reservation under its key, once.
void decodeLocalReservation(LocalReservationMember &member)
{
    // A retired member keeps decoded false and therefore never shows up in
    // reportUnreadableLocalReservations.
    if (member.decoded || member.retired)
        return;
    // Set before the attempt, so a failed decode counts as done and is not tried again.
    member.decoded = true;
    if (!member.value.is_object()) {
        member.failure = QStringLiteral("not a JSON map");
        return;
    }
    // Works on a copy: member.value must stay as parsed, because a write puts it back from there.
    CloudMap map = CloudMap::fromJson(nlohmann::ordered_json(member.value));
    map.insert(QStringLiteral("id"), QString::fromStdString(member.id));
    try {
        member.reservation = AssemblyReservation::fromJson(map);
    } catch (const std::exception &error) {
        // One damaged member must not hide the others; it stays stored with its contents.
        member.failure = QString::fromUtf8(error.what());
    }
}

// The member's text as stored, in the writer's key order again (parsing sorted the keys), any
// other key after those; no value is read or changed.
std::string localReservationMemberText(const LocalReservationMember &member)
{
    // Has to come first: a member added by write carries only a replacement, and its value is
    // null.
    if (member.replacement)
        return *member.replacement;
    if (!member.value.is_object())
        return member.value.dump();
    // The ordered form keeps insertion order, so the order of the two loops is the order of the
    // text. Parsed keys createdAt, id, type, zone come out as id, type, createdAt, zone: the first
    // three by the key list, zone because the list does not name it.
    nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
    for (const char *key : kLocalReservationKeyOrder) {
        const auto found = member.value.find(key);
        if (found != member.value.end())
            ordered.push_back({key, nlohmann::ordered_json(*found)});
    }
    for (const auto &[key, value] : member.value.items()) {
        // Skips what the first loop has already placed; without this each known key would appear
        // twice.
        if (!ordered.contains(key))
            ordered.push_back({key, nlohmann::ordered_json(value)});
    }
    return ordered.dump();
}

void reportUnreadableLocalReservations(const std::vector<LocalReservationMember> &members)
{
    for (const LocalReservationMember &member : members) {
        if (member.decoded && !member.reservation)
            qDebug().noquote() << QStringLiteral("Skipped a locally saved assembly reservation that cannot be read: %1 (%2)")
                                      .arg(QString::fromStdString(member.id), member.failure);
    }
}

std::string localReservationText(const AssemblyReservation &reservation)
{
    return reservation.toJson().toJson().dump();
}

// Compares the anchors alone. Reservations with the same anchor count as equal, and their order is
// left to the stable sort in readInRange.
bool localReservationAnchorBefore(const AssemblyReservation &a, const AssemblyReservation &b)
{
    return a.reservationDate() < b.reservationDate();
}

} // namespace

// One running watch. The registration handed to the caller holds it strongly, while the repository
// and the queued callbacks hold it weakly, so dropping the registration lets it go.
struct LocalAssemblyReservationRepository::Watch {
    // Null once the watch has ended, by its registration or by the repository's destructor;
    // deliver then does nothing.
    const LocalAssemblyReservationRepository *store = nullptr;
    QString startKey;
    QString endKey;
    ReservationsWatcher onReservations;
    WatchErrorHandler onError;
    // Active while a delivery is waiting, which is how deliver knows not to queue a second one.
    CloudListenerRegistration queued;

    // One delivery waits at a time: it reads the store as it then stands.
    static void deliver(const std::shared_ptr<Watch> &watch)
    {
        // Three saves in a row thus lead to one delivery if none has run in between, and it shows
        // the result of the third.
        if (!watch->store || watch->queued.isActive())
            return;
        // The callbacks are kept by queued, which is a field of the watch itself. A strong capture
        // would close a cycle and keep the watch alive after its registration is gone.
        const std::weak_ptr<Watch> weak = watch;
        watch->queued = LocalListDelivery::deliverOnce<AssemblyReservation>(
            [weak] {
                // Runs when the delivery is due, so the range is read from the entry as it is at
                // that moment and not as it was when queued.
                const std::shared_ptr<Watch> held = weak.lock();
                return held && held->store ? held->store->readInRange(held->startKey, held->endKey) : std::vector<AssemblyReservation>();
            },
            [weak](const std::vector<AssemblyReservation> &reservations) {
                const std::shared_ptr<Watch> held = weak.lock();
                if (!held)
                    return;
                // Moved out first: the watcher may queue the next delivery or end the watch.
                CloudListenerRegistration done = std::move(held->queued);
                // The strong reference and this copy keep the watch and its handler alive through
                // the call, even if the handler drops the registration.
                const ReservationsWatcher onReservations = held->onReservations;
                if (onReservations)
                    onReservations(reservations);
            },
            [weak](std::exception_ptr failure) {
                const std::shared_ptr<Watch> held = weak.lock();
                if (!held)
                    return;
                // A failure does not end the watch: store stays set and queued is free again, so
                // the next deliverAgain queues a new attempt.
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
    // A caller may hold its registration longer than the repository lives. Clearing store keeps
    // such a watch from reaching a destroyed object, and remove cancels the delivery still
    // waiting.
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

// Although const, this can clear the stored entry. The claim has to run before getString, or the
// text of another company would be returned. An absent entry gives an empty text, which parses to
// no members.
QString LocalAssemblyReservationRepository::storedText() const
{
    PreferenceStore &store = preferences();
    const std::optional<QString> company = m_company ? m_company() : CompanyBoundPreference::activeCompany();
    if (CompanyBoundPreference::claim(store, kPreferenceKey, kCompanyKey, company))
        qDebug().noquote() << "Cleared the assembly reservations saved locally for another company";
    return store.getString(kPreferenceKey).value_or(QString());
}

// The result is in id order, as the sorted JSON object yields the members.
std::vector<AssemblyReservation> LocalAssemblyReservationRepository::readAll() const
{
    std::vector<LocalReservationMember> members = parseLocalReservations(storedText());
    for (LocalReservationMember &member : members)
        decodeLocalReservation(member);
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
    // Judges by occupied days, unlike write, which judges by the anchor: a reservation anchored on
    // the 3rd that also takes the 5th belongs to a range starting on the 5th.
    std::erase_if(reservations, [&](const AssemblyReservation &reservation) {
        return !ReservationAssemblyOccupancy::intersectsRange(reservation, startKey, endKey);
    });
    // Stable, so reservations with the same anchor keep the id order of readAll and do not change
    // places between deliveries.
    std::stable_sort(reservations.begin(), reservations.end(), &localReservationAnchorBefore);
    return reservations;
}

void LocalAssemblyReservationRepository::storeAnswer(const std::vector<AssemblyReservation> &reservations, const QString &startKey,
                                                     const QString &endKey, const QSet<QString> &presentIds) const
{
    // The range holds just a pointer to presentIds, which is enough because write finishes before
    // this returns. No delivery is queued here; running watches see the answer with the next save
    // or delete.
    write(reservations, LocalAnswerRange{startKey, endKey, &presentIds}, QString());
}

// Marks first and stores last: replacements and drops are noted per member, then the text is
// joined and set once. An exception on the way, such as one from parsing, leaves the stored
// reservations as they were.
void LocalAssemblyReservationRepository::write(const std::vector<AssemblyReservation> &reservations,
                                               const std::optional<LocalAnswerRange> &answered, const QString &removedId) const
{
    std::vector<LocalReservationMember> members = parseLocalReservations(storedText());
    // The early return that follows skips storing altogether, so retired members also remain until
    // a call gets past it.
    const std::string removed = removedId.toStdString();
    // Removing what is not stored changes nothing.
    if (reservations.empty() && !answered
        && std::none_of(members.begin(), members.end(), [&removed](const LocalReservationMember &m) { return m.id == removed; }))
        return;
    // Holds indexes and not pointers, since adding members may move them in memory.
    std::unordered_map<std::string, std::size_t> positions;
    positions.reserve(members.size() + reservations.size());
    for (std::size_t i = 0; i < members.size(); ++i)
        positions.emplace(members[i].id, i);
    std::vector<bool> dropped(members.size(), false);
    // With the same id twice in the input the later one wins: the first is added and indexed, and
    // the second finds it and replaces its text.
    for (const AssemblyReservation &reservation : reservations) {
        const std::string id = reservation.id().toStdString();
        const auto found = positions.find(id);
        if (found != positions.end()) {
            members[found->second].replacement = localReservationText(reservation);
            members[found->second].retired = false;
        } else {
            positions.emplace(id, members.size());
            LocalReservationMember added;
            added.id = id;
            added.replacement = localReservationText(reservation);
            members.push_back(std::move(added));
            // Grows together with members, because both are read by the same index below.
            dropped.push_back(false);
        }
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        LocalReservationMember &member = members[i];
        // A member with new text is kept before any other test, even if its id is missing from
        // presentIds or equals removedId.
        if (member.replacement)
            continue;
        // An empty removed means that no removal was asked for, so it must not match a member
        // stored under an empty key.
        if (member.retired || (!removed.empty() && member.id == removed)) {
            dropped[i] = true;
            continue;
        }
        // Only readable reservations the answer lacks are judged, by the query's own test: the
        // anchor between the keys. Only those that may go are read.
        if (!answered || answered->presentIds->contains(QString::fromStdString(member.id)))
            continue;
        decodeLocalReservation(member);
        if (!member.reservation)
            continue;
        const QString &anchor = member.reservation->reservationDate();
        // Both ends count, and keys compare as text. For an answer from the 5th to the 18th, a
        // missing reservation anchored on the 18th goes. One anchored on the 4th stays even if it
        // reaches the 5th, since the answer does not speak for that anchor.
        dropped[i] = anchor >= answered->startKey && anchor <= answered->endKey;
    }
    // Joined by hand because the members are finished texts already. With nothing left the result
    // is "{}", which reads back as no reservations.
    std::string text = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (dropped[i])
            continue;
        // Looks at the length and not at the index, so no comma leads the text when the first
        // members were dropped.
        if (text.size() > 1)
            text += ',';
        // The id goes through the JSON writer to be quoted and escaped as a key.
        text += nlohmann::json(members[i].id).dump() + ':' + localReservationMemberText(members[i]);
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
    // Clears out watches whose registrations are gone; otherwise the list would grow with every
    // watch ever started.
    std::erase_if(m_watches, [](const std::weak_ptr<Watch> &weak) { return weak.expired(); });
    m_watches.push_back(watch);
    Watch::deliver(watch);
    // Capturing the watch strongly is what keeps it alive after this returns. Ending it clears
    // store against later deliveries and cancels the one waiting.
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

// If write throws, deliverAgain is not reached and the error is passed on through the task.
QCoro::Task<void> LocalAssemblyReservationRepository::saveReservation(AssemblyReservation reservation)
{
    write({reservation}, std::nullopt, QString());
    deliverAgain();
    co_return;
}

// An id that is not stored leaves the entry untouched, but the watches still get a delivery.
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
