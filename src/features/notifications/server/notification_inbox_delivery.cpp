/*
 * Turns the events of one committed change into stored inbox entries. The delivery reads the
 * company's members, settles the recipients of each event, reads the preferences of those whose
 * event has a category, and commits the resulting entries in batches. Members are read once for
 * the whole list of events, and the recipient lists point into that one vector, so it has to stay
 * unchanged until the writes are built. A failed read or commit ends the delivery with its
 * exception; what is caught here is a preferences document that does not decode.
 */
#include "features/notifications/server/notification_inbox_delivery.h"

#include "core/firebase/firestore_path_resolver.h"
#include "core/utils/text_table.h"
#include "core/utils/ui_yield.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/server/company_member_standing.h"
#include "features/notifications/models/notification_preferences.h"
#include "features/notifications/utils/notification_preference_visibility.h"
#include "features/offers/utils/order_visibility.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_write_batch.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <stop_token>
#include <utility>

namespace quorvalin {

namespace {

using InboxRecordEvent = NotificationRecordEvents::Event;

// A missing flag, or one that is not a boolean, counts as active: {"isActive": false} gives true
// here, while {} and {"isActive": "false"} give false.
bool inboxSaysInactive(const CloudMap &data)
{
    const CloudValue *flag = data.find(QStringLiteral("isActive"));
    return flag && flag->isBool() && !flag->toBool();
}

// Joins two collections by document id: the member records below the company and the global
// entries that name it. Either side can rule a member out, but a member without a global entry
// stays in, because the set holds explicit refusals and not confirmations. A record that
// CompanyMemberStanding cannot turn into a user is dropped.
QCoro::Task<std::vector<AppUser>> inboxActiveMembers(std::shared_ptr<CloudDatabase> database, QString companyId)
{
    const FirestorePathResolver paths(database, companyId, QString());
    auto readingMembers = database->query(CloudQuery(paths.usersCollection()));
    const CloudQuerySnapshot members = co_await readingMembers;
    auto readingEntries = database->query(
        CloudQuery(paths.globalUsersCollection()).where(QStringLiteral("companyId"), CloudFilterOperator::Equal, companyId));
    const CloudQuerySnapshot entries = co_await readingEntries;
    QSet<QString> inactive;
    for (const CloudDocumentSnapshot &entry : entries.documents) {
        if (inboxSaysInactive(entry.data))
            inactive.insert(entry.id);
    }
    std::vector<AppUser> active;
    for (const CloudDocumentSnapshot &member : members.documents) {
        if (inactive.contains(member.id) || inboxSaysInactive(member.data))
            continue;
        if (std::optional<AppUser> user = CompanyMemberStanding::decode(member.data, member.id))
            active.push_back(std::move(*user));
    }
    co_return active;
}

// Without an order the answer is false even for the root user, so an event with no addressee and
// no order reaches nobody.
bool inboxViewsOrder(const AppUser &user, const std::optional<Order> &order, const QString &rootUserEmail)
{
    return order && (UserEditPolicy::isRootUser(user, rootUserEmail) || OrderVisibility::canViewOrder(*order, user));
}

// The returned pointers refer to elements of members, which must outlive them and not reallocate.
// The actor is skipped before the addressee is looked at, so someone who completes their own
// discount request gets no entry. An addressee bypasses the order and category checks but must
// still be among the active members.
std::vector<const AppUser *> inboxRecipientsOf(const InboxRecordEvent &event, const std::vector<AppUser> &members, const std::optional<Order> &order,
                                          const QString &rootUserEmail)
{
    std::vector<const AppUser *> recipients;
    for (const AppUser &member : members) {
        if (member.id() == event.actorUserId)
            continue;
        if (event.addressee) {
            if (member.id() == *event.addressee)
                recipients.push_back(&member);
            continue;
        }
        if (!inboxViewsOrder(member, order, rootUserEmail))
            continue;
        if (event.category && !NotificationPreferenceVisibility::isVisible(*event.category, member, rootUserEmail))
            continue;
        recipients.push_back(&member);
    }
    return recipients;
}

// The members' stored choices; a document that does not read leaves every category on.
QCoro::Task<QHash<QString, NotificationPreferences>> inboxPreferencesOf(std::shared_ptr<CloudDatabase> database, QString companyId,
                                                                    QStringList uids)
{
    const FirestorePathResolver paths(database, companyId, QString());
    QHash<QString, NotificationPreferences> preferences;
    // One document per member, below each member: no single query reads them all.
    for (const QString &uid : uids) {
        auto reading = database->get(paths.notificationPreferencesDocument(uid));
        const CloudDocumentSnapshot stored = co_await reading;
        // The try covers the decoding alone: a read that fails in the await above still ends the
        // delivery, whereas an absent document decodes as an empty map.
        try {
            preferences.insert(uid, NotificationPreferences::fromFirestore(stored.exists ? stored.data : CloudMap()));
        } catch (const std::exception &) {
            // A damaged document must not silence a member: its categories count as on.
            qDebug() << "Notification preferences unreadable for a member; every category on";
            preferences.insert(uid, NotificationPreferences::fromFirestore(CloudMap()));
        }
    }
    co_return preferences;
}

// Leaves the field out when the value is empty, so the stored entry holds just the payload fields
// its event filled in.
void inboxInsertText(CloudMap &entry, const char *key, const QString &value)
{
    if (!value.isEmpty())
        entry.insert(QString::fromLatin1(key), value);
}

} // namespace

// Order approval of record r1 at sequence 42 gives "order_approved_r1_42"; the second stage of a
// single change, with idSuffix "1", gives "production_stage_changed_r1_42_1". Without the suffix,
// two stages of one commit would share a document and the later write would replace the earlier.
QString NotificationInboxDelivery::entryId(const InboxRecordEvent &event, const QString &recordId, qint64 sequence)
{
    QString id = event.type + QLatin1Char('_') + recordId + QLatin1Char('_') + QString::number(sequence);
    if (!event.idSuffix.isEmpty())
        id += QLatin1Char('_') + event.idSuffix;
    return id;
}

CloudMap NotificationInboxDelivery::entryOf(const QString &companyId, const InboxRecordEvent &event)
{
    CloudMap entry{{"createdAt", CloudValue::serverTimestamp()}, {"type", event.type}, {"companyId", companyId}, {"route", event.route}};
    inboxInsertText(entry, "orderId", event.orderId);
    inboxInsertText(entry, "offerId", event.offerId);
    inboxInsertText(entry, "discountRequestId", event.discountRequestId);
    inboxInsertText(entry, "stageName", event.stageName);
    inboxInsertText(entry, "orderNumber", event.orderNumber);
    inboxInsertText(entry, "offerNumber", event.offerNumber);
    inboxInsertText(entry, "customerTitle", event.customerTitle);
    if (!event.titleKey.isEmpty()) {
        // The server knows no recipient's language: English for readers without the key.
        const QHash<QString, QString> *english = TextTable::current().texts(QStringLiteral("en"));
        // If the English table or the key is absent, "title" is left out while "titleKey" is still
        // stored.
        inboxInsertText(entry, "title", english ? english->value(event.titleKey) : QString());
        entry.insert(QStringLiteral("titleKey"), event.titleKey);
        entry.insert(QStringLiteral("titleArgs"), CloudMap());
    } else {
        inboxInsertText(entry, "title", event.title);
    }
    return entry;
}

// Parameters are taken by value because the coroutine frame must own them across its suspensions;
// the caller's objects may be gone by the time a read returns. Standing, preferences and order
// visibility are judged at delivery, not at the moment of the commit.
QCoro::Task<void> NotificationInboxDelivery::deliver(std::shared_ptr<CloudDatabase> database, QString companyId, QString recordId,
                                                     qint64 sequence, std::vector<InboxRecordEvent> events, std::optional<Order> order,
                                                     QString rootUserEmail)
{
    if (events.empty())
        co_return;
    auto reading = inboxActiveMembers(database, companyId);
    const std::vector<AppUser> members = co_await reading;

    std::vector<std::vector<const AppUser *>> recipients;
    QStringList askPreferences;
    for (const InboxRecordEvent &event : events) {
        // Pushed before the category check so that recipients[i] keeps matching events[i] in the
        // loop that builds the writes.
        recipients.push_back(inboxRecipientsOf(event, members, order, rootUserEmail));
        if (!event.category)
            continue;
        for (const AppUser *member : recipients.back()) {
            // A member who receives several events of this change is asked for once, since each
            // uid costs a document read.
            if (!askPreferences.contains(member->id()))
                askPreferences.append(member->id());
        }
    }
    auto asking = inboxPreferencesOf(database, companyId, askPreferences);
    const QHash<QString, NotificationPreferences> preferences = co_await asking;

    const FirestorePathResolver paths(database, companyId, QString());
    std::vector<std::pair<QString, CloudMap>> writes;
    for (size_t i = 0; i < events.size(); ++i) {
        const InboxRecordEvent &event = events[i];
        const CloudMap entry = entryOf(companyId, event);
        const QString id = entryId(event, recordId, sequence);
        for (const AppUser *member : recipients[i]) {
            // Each recipient of an event with a category was put on the list to ask above, so the
            // lookup finds decoded preferences here and not a default-made value. Events without a
            // category skip the choice altogether.
            if (event.category && !preferences.value(member->id()).valueFor(*event.category))
                continue;
            writes.emplace_back(paths.notificationInboxCollection(member->id()) + QLatin1Char('/') + id, entry);
        }
    }
    // Splits the writes into commits of at most kMaxWrites: one entry more than that gives two
    // commits, the second holding a single entry. The commits are separate, so if a later one
    // fails the earlier entries remain stored. The event loop gets a turn between commits, not
    // before the first.
    for (size_t start = 0; start < writes.size(); start += CloudWriteBatch::kMaxWrites) {
        if (start > 0) {
            auto turning = nextEventLoopTurn(std::stop_token());
            co_await turning;
        }
        CloudWriteBatch batch;
        for (size_t i = start; i < std::min(writes.size(), start + CloudWriteBatch::kMaxWrites); ++i)
            batch.set(writes[i].first, writes[i].second);
        auto committing = database->commit(std::move(batch));
        co_await committing;
    }
}

} // namespace quorvalin
