#include "features/announcements/server/announcement_delivery.h"

#include "core/firebase/firestore_path_resolver.h"
#include "core/utils/ui_yield.h"
#include "features/announcements/server/announcement_document_check.h"
#include "features/auth/server/company_member_standing.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_transaction.h"
#include "platform/cloud/cloud_write_batch.h"

#include <QHash>

#include <memory>
#include <stop_token>
#include <utility>
#include <vector>

namespace quorvalin {

namespace {

namespace Delivery = AnnouncementDelivery;
namespace Check = AnnouncementDocumentCheck;

const QString kPending = QStringLiteral("pending");

QString textOf(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    return value && value->isText() ? value->toText() : QString();
}

bool isPending(const CloudDocumentSnapshot &document)
{
    // An absent status reads as pending, as the application reads it.
    const CloudValue *status = document.data.find(QStringLiteral("status"));
    return document.exists && (!status || (status->isText() && status->toText() == kPending));
}

CloudArray textArray(const QStringList &texts)
{
    CloudArray array;
    array.reserve(texts.size());
    for (const QString &text : texts)
        array.emplace_back(text);
    return array;
}

// The list an earlier run stored on the pending document.
std::optional<QStringList> storedRecipients(const CloudMap &data)
{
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
bool sentTooSoon(const CloudDocumentSnapshot &announcement, const CloudQuerySnapshot &company)
{
    const qint64 created = announcement.createTime.microsecondsSinceEpoch();
    const qint64 interval = std::chrono::duration_cast<std::chrono::microseconds>(Delivery::kSendInterval).count();
    for (const CloudDocumentSnapshot &other : company.documents) {
        if (other.id == announcement.id)
            continue;
        const qint64 otherCreated = other.createTime.microsecondsSinceEpoch();
        const bool earlier = otherCreated < created || (otherCreated == created && other.id < announcement.id);
        if (earlier && created - otherCreated < interval)
            return true;
    }
    return false;
}

bool permissionFlag(const AppUser &user, const QString &key)
{
    static const QHash<QString, bool (AppUser::*)() const> flags = {
        {QStringLiteral("isManager"), &AppUser::isManager},
        {QStringLiteral("viewAllRecords"), &AppUser::viewAllRecords},
        {QStringLiteral("viewFinancialRecords"), &AppUser::viewFinancialRecords},
        {QStringLiteral("createQuotes"), &AppUser::createQuotes},
        {QStringLiteral("createOrders"), &AppUser::createOrders},
        {QStringLiteral("approveOrders"), &AppUser::approveOrders},
        {QStringLiteral("enterProductionStages"), &AppUser::enterProductionStages},
        {QStringLiteral("enterAssemblyAndDelivery"), &AppUser::enterAssemblyAndDelivery},
    };
    const auto flag = flags.constFind(key);
    return flag != flags.constEnd() && (user.*(*flag))();
}

// The compose form's estimate: the targeted users, without the sender, who count as active
// (an entry of the map decides; no entry counts as active), in list order.
QStringList activeRecipients(const std::vector<AppUser> &users, const Check::Targeting &targeting, const QHash<QString, bool> &activeById,
                             const QString &excludeUserId)
{
    QStringList recipients;
    for (const AppUser &user : users) {
        bool targeted = targeting.mode == QLatin1String("all");
        if (targeting.mode == QLatin1String("users"))
            targeted = targeting.userIds.contains(user.id());
        if (targeting.mode == QLatin1String("permissions")) {
            for (const QString &key : targeting.permissions)
                targeted = targeted || permissionFlag(user, key);
        }
        if (targeted && user.id() != excludeUserId && activeById.value(user.id(), true))
            recipients.append(user.id());
    }
    return recipients;
}

QCoro::Task<QStringList> resolveRecipients(std::shared_ptr<CloudDatabase> database, QString companyId, CloudMap announcement)
{
    const FirestorePathResolver paths(database, companyId, QString());
    auto readingMembers = database->query(CloudQuery(paths.usersCollection()));
    const CloudQuerySnapshot members = co_await readingMembers;
    auto readingEntries = database->query(
        CloudQuery(paths.globalUsersCollection()).where(QStringLiteral("companyId"), CloudFilterOperator::Equal, companyId));
    const CloudQuerySnapshot entries = co_await readingEntries;

    std::vector<AppUser> users;
    users.reserve(members.documents.size());
    for (const CloudDocumentSnapshot &member : members.documents) {
        if (std::optional<AppUser> user = CompanyMemberStanding::decode(member.data, member.id))
            users.push_back(std::move(*user));
    }
    QHash<QString, bool> activeById;
    for (const CloudDocumentSnapshot &entry : entries.documents) {
        const CloudValue *flag = entry.data.find(QStringLiteral("isActive"));
        activeById.insert(entry.id, !(flag && flag->isBool() && !flag->toBool()));
    }
    const std::optional<Check::Targeting> targeting = Check::targetingOf(announcement.value(QStringLiteral("targeting")));
    co_return targeting ? activeRecipients(users, *targeting, activeById, textOf(announcement, QStringLiteral("sentByUserId"))) : QStringList();
}

// Stores the list on the still pending document, unless a run before stored one: the list that
// the document holds afterwards, or nothing once the document is final.
QCoro::Task<void> keepRecipients(CloudTransaction &transaction, QString path, QStringList resolved, std::shared_ptr<std::optional<QStringList>> kept)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot current = co_await reading;
    kept->reset();
    if (!isPending(current))
        co_return;
    if (std::optional<QStringList> stored = storedRecipients(current.data)) {
        *kept = std::move(stored);
        co_return;
    }
    transaction.merge(path, CloudMap{{"resolvedRecipientUids", textArray(resolved)}, {"resolvedRecipientCount", resolved.size()}});
    *kept = resolved;
}

// Writes the final fields while the document is still pending.
QCoro::Task<void> finishPending(CloudTransaction &transaction, QString path, CloudMap fields)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot current = co_await reading;
    if (isPending(current))
        transaction.merge(path, fields);
}

QCoro::Task<void> finish(std::shared_ptr<CloudDatabase> database, QString path, CloudMap fields)
{
    auto finishing = database->runTransaction([path, fields](CloudTransaction &transaction) { return finishPending(transaction, path, fields); });
    co_await finishing;
}

QCoro::Task<void> fail(std::shared_ptr<CloudDatabase> database, QString path, QString reason)
{
    auto finishing = finish(std::move(database), std::move(path), CloudMap{{"status", "failed"}, {"failureReason", reason}});
    co_await finishing;
}

CloudMap inboxEntry(const QString &companyId, const QString &announcementId, const CloudMap &announcement)
{
    return CloudMap{
        {"createdAt", CloudValue::serverTimestamp()},
        {"type", "announcement_sent"},
        {"companyId", companyId},
        {"route", "announcement_detail"},
        {"announcementId", announcementId},
        {"title", textOf(announcement, QStringLiteral("title")).trimmed()},
        {"body", Delivery::pushBody(textOf(announcement, QStringLiteral("body")), textOf(announcement, QStringLiteral("sentByDisplayName")))},
    };
}

QCoro::Task<void> writeEntries(std::shared_ptr<CloudDatabase> database, QString companyId, QString announcementId, CloudMap announcement,
                               QStringList recipients)
{
    const FirestorePathResolver paths(database, companyId, QString());
    const CloudMap entry = inboxEntry(companyId, announcementId, announcement);
    for (qsizetype start = 0; start < recipients.size(); start += CloudWriteBatch::kMaxWrites) {
        if (start > 0) {
            // Lets the UI thread draw between two batches.
            auto turning = nextEventLoopTurn(std::stop_token());
            co_await turning;
        }
        CloudWriteBatch batch;
        const qsizetype end = std::min<qsizetype>(recipients.size(), start + CloudWriteBatch::kMaxWrites);
        for (qsizetype i = start; i < end; ++i)
            batch.set(paths.notificationInboxCollection(recipients[i]) + QLatin1Char('/') + announcementId, entry);
        auto committing = database->commit(std::move(batch));
        co_await committing;
    }
}

} // namespace

QString AnnouncementDelivery::pushBody(const QString &body, const QString &senderDisplayName)
{
    const QString text = body.trimmed();
    const QString name = senderDisplayName.trimmed();
    if (name.isEmpty())
        return text;
    return text.isEmpty() ? name : name + QStringLiteral(": ") + text;
}

QCoro::Task<void> AnnouncementDelivery::handle(CloudTriggerEvent event)
{
    // Creations only: the delivery's own writes change the document too.
    if (event.before || !event.after)
        co_return;
    const std::shared_ptr<CloudDatabase> database = event.database;
    const QString companyId = event.parameters.value(QStringLiteral("companyId"));
    const QString announcementId = event.parameters.value(QStringLiteral("announcementId"));
    auto reading = database->get(event.path);
    const CloudDocumentSnapshot current = co_await reading;
    if (!isPending(current))
        co_return;
    if (!Check::hasValidCreateFields(current.data, announcementId)) {
        auto failing = fail(database, event.path, kReasonInvalid);
        co_await failing;
        co_return;
    }

    QStringList recipients;
    if (std::optional<QStringList> stored = storedRecipients(current.data)) {
        recipients = std::move(*stored);
    } else {
        const FirestorePathResolver paths(database, companyId, QString());
        auto listing = database->query(CloudQuery(paths.announcementsCollection()));
        const CloudQuerySnapshot company = co_await listing;
        if (sentTooSoon(current, company)) {
            auto failing = fail(database, event.path, kReasonInterval);
            co_await failing;
            co_return;
        }
        auto resolving = resolveRecipients(database, companyId, current.data);
        const QStringList resolved = co_await resolving;
        if (resolved.isEmpty()) {
            auto failing = fail(database, event.path, kReasonNoRecipients);
            co_await failing;
            co_return;
        }
        const auto kept = std::make_shared<std::optional<QStringList>>();
        const QString path = event.path;
        auto keeping = database->runTransaction(
            [path, resolved, kept](CloudTransaction &transaction) { return keepRecipients(transaction, path, resolved, kept); });
        co_await keeping;
        if (!kept->has_value())
            co_return; // another run finished it meanwhile
        recipients = **kept;
    }

    auto writing = writeEntries(database, companyId, announcementId, current.data, recipients);
    co_await writing;
    // No push on the desktop: no device reached, every recipient has its inbox entry only.
    auto finishing = finish(database, event.path,
                            CloudMap{{"status", "sent"},
                                     {"sentAt", CloudValue::serverTimestamp()},
                                     {"resolvedRecipientCount", recipients.size()},
                                     {"skippedNoTokenCount", recipients.size()},
                                     {"skippedNoTokenUserIds", textArray(recipients)},
                                     {"deliveredDeviceCount", 0},
                                     {"failedDeviceCount", 0}});
    co_await finishing;
}

} // namespace quorvalin
