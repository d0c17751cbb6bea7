/*
 * Takes a newly created announcement from "pending" to "sent" or "failed" and writes one inbox
 * entry per recipient. handle drives it: it rereads the document, validates it, settles the
 * recipient list, writes the entries in batches and stores the result last. The document is the
 * only state that runs share, and its recipient list marks how far an earlier run got. Both
 * transactions read the status again before they write, so a run that comes late cannot change a
 * finished announcement.
 */
#include "features/announcements/server/announcement_delivery.h"

#include "core/firebase/firestore_path_resolver.h"
#include "core/utils/ui_yield.h"
#include "features/announcements/server/announcement_document_check.h"
#include "features/announcements/utils/announcement_push_formatter.h"
#include "features/announcements/utils/announcement_recipient_estimator.h"
#include "features/auth/server/company_member_standing.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_transaction.h"
#include "platform/cloud/cloud_write_batch.h"

#include <QHash>
#include <QList>

#include <memory>
#include <stop_token>
#include <algorithm>
#include <utility>

namespace quorvalin {

namespace {


const QString kAnnouncementPendingStatus = QStringLiteral("pending");

// Gives an empty text for a missing or wrongly typed value instead of throwing, unlike the
// application's own reading of the document.
QString deliveredAnnouncementText(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    return value && value->isText() ? value->toText() : QString();
}

bool isPendingAnnouncement(const CloudDocumentSnapshot &document)
{
    // An absent status reads as pending, as the application reads it.
    const CloudValue *status = document.data.find(QStringLiteral("status"));
    // A status that is present must be exactly the text "pending"; any other value counts as
    // final, and so does a missing document.
    return document.exists && (!status || (status->isText() && status->toText() == kAnnouncementPendingStatus));
}

CloudArray announcementTextArray(const QStringList &texts)
{
    CloudArray array;
    array.reserve(texts.size());
    for (const QString &text : texts)
        array.emplace_back(text);
    return array;
}

// The list an earlier run stored on the pending document.
std::optional<QStringList> storedAnnouncementRecipients(const CloudMap &data)
{
    // Nothing means that no list was stored and the caller has to resolve one. An array counts as
    // stored even if no usable uid is in it.
    const CloudValue *value = data.find(QStringLiteral("resolvedRecipientUids"));
    if (!value || !value->isArray())
        return std::nullopt;
    QStringList uids;
    for (const CloudValue &element : value->toArray()) {
        if (element.isText() && !element.toText().isEmpty())
            uids.append(element.toText());
    }
    return uids;
}

// Whether another announcement of the company was created less than the interval before this
// one. Of two in one commit (one create time) the smaller id counts as the earlier.
bool announcementSentTooSoon(const CloudDocumentSnapshot &announcement, const CloudQuerySnapshot &company)
{
    // The times compared are those of the database commits, not the "createdAt" field, which the
    // sender's side fills in.
    const qint64 created = announcement.createTime.microsecondsSinceEpoch();
    const qint64 interval = std::chrono::duration_cast<std::chrono::microseconds>(AnnouncementDelivery::kSendInterval).count();
    // The status of the other announcement is not looked at, so one that failed holds back the
    // next just like one that was sent.
    for (const CloudDocumentSnapshot &other : company.documents) {
        if (other.id == announcement.id)
            continue;
        const qint64 otherCreated = other.createTime.microsecondsSinceEpoch();
        // With equal create times the difference is 0, so the announcement with the larger id
        // fails and the one with the smaller id goes on.
        const bool earlier = otherCreated < created || (otherCreated == created && other.id < announcement.id);
        // The interval is 300000000 microseconds. An announcement 299 seconds older blocks this
        // one; one exactly 300 seconds older does not.
        if (earlier && created - otherCreated < interval)
            return true;
    }
    return false;
}

// The targeting as the compose form builds it.
AnnouncementTargeting announcementTargetingOf(const AnnouncementDocumentCheck::Targeting &targeting)
{
    // Any mode not named here ends as "all". A new mode therefore needs its own branch, or its
    // announcements would go to everyone.
    if (targeting.mode == QLatin1String("users"))
        return AnnouncementTargeting::users(targeting.userIds);
    if (targeting.mode == QLatin1String("permissions"))
        return AnnouncementTargeting::permissions(targeting.permissions);
    return AnnouncementTargeting::all();
}

QCoro::Task<QStringList> resolveAnnouncementRecipients(std::shared_ptr<CloudDatabase> database, QString companyId, CloudMap announcement)
{
    const FirestorePathResolver paths(database, companyId, QString());
    auto readingMembers = database->query(CloudQuery(paths.usersCollection()));
    const CloudQuerySnapshot members = co_await readingMembers;
    auto readingEntries = database->query(
        CloudQuery(paths.globalUsersCollection()).where(QStringLiteral("companyId"), CloudFilterOperator::Equal, companyId));
    const CloudQuerySnapshot entries = co_await readingEntries;

    QList<AppUser> users;
    users.reserve(qsizetype(members.documents.size()));
    for (const CloudDocumentSnapshot &member : members.documents) {
        // A member record that cannot be decoded is left out, so one bad record does not stop the
        // delivery to the others.
        if (std::optional<AppUser> user = CompanyMemberStanding::decode(member.data, member.id))
            users.push_back(std::move(*user));
    }
    QHash<QString, bool> activeById;
    for (const CloudDocumentSnapshot &entry : entries.documents) {
        // Only a stored boolean false makes a member inactive; a missing flag or one of another
        // type counts as active.
        const CloudValue *flag = entry.data.find(QStringLiteral("isActive"));
        activeById.insert(entry.id, !(flag && flag->isBool() && !flag->toBool()));
    }
    // Without a usable targeting the result is an empty list, which handle reports as
    // kReasonNoRecipients.
    const std::optional<AnnouncementDocumentCheck::Targeting> targeting = AnnouncementDocumentCheck::targetingOf(announcement.value(QStringLiteral("targeting")));
    if (!targeting)
        co_return QStringList();
    // The compose form's estimate over the same records, so the count confirmed is the count served.
    const QList<AppUser> recipients = AnnouncementRecipientEstimator::activeRecipients(
        users, announcementTargetingOf(*targeting), activeById, true, deliveredAnnouncementText(announcement, QStringLiteral("sentByUserId")));
    QStringList uids;
    for (const AppUser &recipient : recipients)
        uids.append(recipient.id());
    co_return uids;
}

// Stores the list on the still pending document, unless a run before stored one: the list that
// the document holds afterwards, or nothing once the document is final.
QCoro::Task<void> keepAnnouncementRecipients(CloudTransaction &transaction, QString path, QStringList resolved, std::shared_ptr<std::optional<QStringList>> kept)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot current = co_await reading;
    // The body of a transaction may run more than once when commits collide, so a result left by
    // an earlier attempt is cleared first. The list goes back through this shared pointer because
    // the task itself returns nothing.
    kept->reset();
    if (!isPendingAnnouncement(current))
        co_return;
    // The stored list wins over the one just resolved. If another run stored u1 and u2 and this
    // one resolved u1, u2 and u3, both serve u1 and u2, and the entries match the document.
    if (std::optional<QStringList> stored = storedAnnouncementRecipients(current.data)) {
        *kept = std::move(stored);
        co_return;
    }
    transaction.merge(path, CloudMap{{"resolvedRecipientUids", announcementTextArray(resolved)}, {"resolvedRecipientCount", resolved.size()}});
    *kept = resolved;
}

// Writes the final fields while the document is still pending.
QCoro::Task<void> finishPendingAnnouncement(CloudTransaction &transaction, QString path, CloudMap fields)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot current = co_await reading;
    if (isPendingAnnouncement(current))
        transaction.merge(path, fields);
}

QCoro::Task<void> finishAnnouncement(std::shared_ptr<CloudDatabase> database, QString path, CloudMap fields)
{
    // The lambda is no coroutine itself: it passes its captures on by value, and the coroutine
    // keeps its own copies. A coroutine lambda would read them from the closure, which may be gone
    // after a suspension.
    auto finishing = database->runTransaction([path, fields](CloudTransaction &transaction) { return finishPendingAnnouncement(transaction, path, fields); });
    co_await finishing;
}

// Goes through the same pending check as success, so a failure found late cannot replace a result
// that is already stored.
QCoro::Task<void> failAnnouncement(std::shared_ptr<CloudDatabase> database, QString path, QString reason)
{
    auto finishing = finishAnnouncement(std::move(database), std::move(path), CloudMap{{"status", "failed"}, {"failureReason", reason}});
    co_await finishing;
}

// The entry holds nothing about the recipient, so one map is built once and used for all of them.
// Its time is a placeholder that the server fills in on writing.
CloudMap announcementInboxEntry(const QString &companyId, const QString &announcementId, const CloudMap &announcement)
{
    return CloudMap{
        {"createdAt", CloudValue::serverTimestamp()},
        {"type", "announcement_sent"},
        {"companyId", companyId},
        {"route", "announcement_detail"},
        {"announcementId", announcementId},
        {"title", deliveredAnnouncementText(announcement, QStringLiteral("title")).trimmed()},
        {"body", AnnouncementPushFormatter::formatPushBody(deliveredAnnouncementText(announcement, QStringLiteral("body")), deliveredAnnouncementText(announcement, QStringLiteral("sentByDisplayName")))},
    };
}

QCoro::Task<void> writeAnnouncementEntries(std::shared_ptr<CloudDatabase> database, QString companyId, QString announcementId, CloudMap announcement,
                               QStringList recipients)
{
    const FirestorePathResolver paths(database, companyId, QString());
    const CloudMap entry = announcementInboxEntry(companyId, announcementId, announcement);
    // Splits the list to respect the limit of a batch: with 500 writes per batch, 1200 recipients
    // give the ranges 0 to 499, 500 to 999 and 1000 to 1199. An empty list writes nothing.
    for (qsizetype start = 0; start < recipients.size(); start += CloudWriteBatch::kMaxWrites) {
        if (start > 0) {
            // Lets the UI thread draw between two batches.
            auto turning = nextEventLoopTurn(std::stop_token());
            co_await turning;
        }
        CloudWriteBatch batch;
        const qsizetype end = std::min<qsizetype>(recipients.size(), start + CloudWriteBatch::kMaxWrites);
        // The announcement id is also the entry's id, so a rerun writes to the same document
        // instead of adding a second entry.
        for (qsizetype i = start; i < end; ++i)
            batch.set(paths.notificationInboxCollection(recipients[i]) + QLatin1Char('/') + announcementId, entry);
        // Each batch commits on its own before the next is built. A run that dies in between
        // leaves the earlier batches in place, and the next run starts again from the first
        // recipient.
        auto committing = database->commit(std::move(batch));
        co_await committing;
    }
}

} // namespace

// Nothing is caught here: an exception from a database call leaves the function without marking
// the announcement failed, so only the expected failures below are written to it.
QCoro::Task<void> AnnouncementDelivery::handle(CloudTriggerEvent event)
{
    // Creations only: the delivery's own writes change the document too.
    if (event.before || !event.after)
        co_return;
    const std::shared_ptr<CloudDatabase> database = event.database;
    const QString companyId = event.parameters.value(QStringLiteral("companyId"));
    const QString announcementId = event.parameters.value(QStringLiteral("announcementId"));
    // The event carries the document as it was at creation and may arrive late or again, so the
    // decisions rest on a fresh read.
    auto reading = database->get(event.path);
    const CloudDocumentSnapshot current = co_await reading;
    if (!isPendingAnnouncement(current))
        co_return;
    if (!AnnouncementDocumentCheck::hasValidCreateFields(current.data, announcementId)) {
        auto failing = failAnnouncement(database, event.path, kReasonInvalid);
        co_await failing;
        co_return;
    }

    QStringList recipients;
    // A stored list means an earlier run already passed the interval check and found recipients.
    // Both steps are skipped, so later changes among the members do not alter who is served.
    if (std::optional<QStringList> stored = storedAnnouncementRecipients(current.data)) {
        recipients = std::move(*stored);
    } else {
        const FirestorePathResolver paths(database, companyId, QString());
        auto listing = database->query(CloudQuery(paths.announcementsCollection()));
        const CloudQuerySnapshot company = co_await listing;
        if (announcementSentTooSoon(current, company)) {
            auto failing = failAnnouncement(database, event.path, kReasonInterval);
            co_await failing;
            co_return;
        }
        auto resolving = resolveAnnouncementRecipients(database, companyId, current.data);
        const QStringList resolved = co_await resolving;
        // Stops before anything is stored, so a list that this function saves has at least one
        // uid.
        if (resolved.isEmpty()) {
            auto failing = failAnnouncement(database, event.path, kReasonNoRecipients);
            co_await failing;
            co_return;
        }
        const auto kept = std::make_shared<std::optional<QStringList>>();
        const QString path = event.path;
        // Two runs may reach this point together. The transaction lets one list win, and both
        // continue with what it left in "kept" rather than with their own result.
        auto keeping = database->runTransaction(
            [path, resolved, kept](CloudTransaction &transaction) { return keepAnnouncementRecipients(transaction, path, resolved, kept); });
        co_await keeping;
        if (!kept->has_value())
            co_return; // another run finished it meanwhile
        recipients = **kept;
    }

    // The entries come before the final status. If the run dies between the two, the document is
    // still pending and a rerun completes it; the other way round, reruns would skip the missing
    // entries.
    auto writing = writeAnnouncementEntries(database, companyId, announcementId, current.data, recipients);
    co_await writing;
    // No push on the desktop: no device reached, every recipient has its inbox entry only.
    auto finishing = finishAnnouncement(database, event.path,
                            CloudMap{{"status", "sent"},
                                     {"sentAt", CloudValue::serverTimestamp()},
                                     {"resolvedRecipientCount", recipients.size()},
                                     {"skippedNoTokenCount", recipients.size()},
                                     {"skippedNoTokenUserIds", announcementTextArray(recipients)},
                                     {"deliveredDeviceCount", 0},
                                     {"failedDeviceCount", 0}});
    // If another run finished first, this transaction writes nothing and that run's result and
    // time stand.
    co_await finishing;
}

} // namespace quorvalin
