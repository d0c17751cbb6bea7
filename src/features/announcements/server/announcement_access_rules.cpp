/*
 * Decides which client requests may touch announcements and read marks, through two rules added to
 * the server module. Each rule first makes sure the caller has a uid, because the functions behind
 * it dereference that uid unchecked. For announcements the operation picks the test: managers pass
 * by their member record, other members by the stored document or, for a list, by the shape of
 * their query. Read marks depend only on the path and the written data. What no branch allows is
 * refused.
 */
#include "features/announcements/server/announcement_access_rules.h"

#include "features/announcements/server/announcement_document_check.h"
#include "features/auth/server/company_member_standing.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

namespace {

using AnnouncementRuleOperation = CloudRuleRequest::Operation;

// One list serves both the single read and the inbox query, so the two cannot disagree on which
// statuses a recipient may see.
const QStringList &deliveredAnnouncementStatuses()
{
    static const QStringList statuses = {QStringLiteral("sent"), QStringLiteral("partial")};
    return statuses;
}

// The path companies/c1/announcements/a1 splits into four segments, so index 1 is the company
// "c1". A caller without a member record there does not pass, whatever the root email is.
bool announcementCallerManages(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    const std::optional<AppUser> member = CompanyMemberStanding::committed(context, request.segments[1], *request.caller.uid);
    return member && CompanyMemberStanding::isManagerOrRoot(*member, rootUserEmail);
}

// A missing or malformed list means the caller is no recipient; elements that are not texts are
// skipped.
bool announcementListsCaller(const CloudMap &announcement, const QString &uid)
{
    const CloudValue *recipients = announcement.find(QStringLiteral("resolvedRecipientUids"));
    if (!recipients || !recipients->isArray())
        return false;
    for (const CloudValue &recipient : recipients->toArray()) {
        if (recipient.isText() && recipient.toText() == uid)
            return true;
    }
    return false;
}

bool readsDeliveredAnnouncement(const CloudMap &announcement, const QString &uid)
{
    const CloudValue *status = announcement.find(QStringLiteral("status"));
    return status && status->isText() && deliveredAnnouncementStatuses().contains(status->toText()) && announcementListsCaller(announcement, uid);
}

// The inbox query: its filters alone keep every answer to delivered announcements of the caller.
bool isAnnouncementInboxQuery(const CloudQuery *query, const QString &uid)
{
    if (!query)
        return false;
    // One fitting filter of each kind is enough, since further filters can only narrow the answer.
    bool ownRecipient = false;
    bool delivered = false;
    for (const CloudQuery::Filter &filter : query->filters()) {
        if (filter.field == QLatin1String("resolvedRecipientUids") && filter.op == CloudFilterOperator::ArrayContains)
            ownRecipient = ownRecipient || (filter.value.isText() && filter.value.toText() == uid);
        if (filter.field != QLatin1String("status"))
            continue;
        if (filter.op == CloudFilterOperator::Equal)
            delivered = delivered || (filter.value.isText() && deliveredAnnouncementStatuses().contains(filter.value.toText()));
        // Every listed status must be a delivered one: ["sent", "partial"] passes, ["sent",
        // "failed"] does not. An empty list is excluded first because it would leave "all" true.
        if (filter.op == CloudFilterOperator::In && filter.value.isArray() && !filter.value.toArray().empty()) {
            bool all = true;
            for (const CloudValue &status : filter.value.toArray())
                all = all && status.isText() && deliveredAnnouncementStatuses().contains(status.toText());
            delivered = delivered || all;
        }
    }
    return ownRecipient && delivered;
}

bool allowsAnnouncement(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    const QString &uid = *request.caller.uid;
    switch (request.operation) {
    case AnnouncementRuleOperation::List:
        // A list request is judged by its query and not by the documents found, so a member's
        // query without both filters is refused even if the results would all be their own.
        return announcementCallerManages(request, context, rootUserEmail) || isAnnouncementInboxQuery(request.query, uid);
    case AnnouncementRuleOperation::Get: {
        // The rule's pattern ends in "**" and also matches deeper paths; four segments mean the
        // announcement document itself.
        if (request.segments.size() != 4)
            return false;
        if (announcementCallerManages(request, context, rootUserEmail))
            return true;
        // With no stored document there is no recipient list to check, so an ordinary member is
        // refused.
        const CloudMap *stored = request.existing();
        return stored && readsDeliveredAnnouncement(*stored, uid);
    }
    case AnnouncementRuleOperation::Create:
        // The checks on the request itself come first, and the lookup of the caller's member
        // record runs only once they have passed.
        return request.segments.size() == 4 && request.incoming
               && AnnouncementDocumentCheck::isValidCreate(*request.incoming, request.segments[3])
               && request.incoming->value(QStringLiteral("sentByUserId")).toText() == uid && announcementCallerManages(request, context, rootUserEmail);
    case AnnouncementRuleOperation::Update:
    case AnnouncementRuleOperation::Delete:
        return false; // the server side alone finishes an announcement
    }
    return false;
}

bool allowsAnnouncementReadMark(const CloudRuleRequest &request)
{
    if (!request.isOwnUser(3))
        return false;
    // Reading and deleting need nothing beyond ownership, so they pass before the path length is
    // checked. A write has to name one mark, as in companies/c1/users/u1/announcement_reads/a1
    // with its six segments.
    if (request.isRead() || request.operation == AnnouncementRuleOperation::Delete)
        return true;
    if (request.segments.size() != 6 || !request.incoming)
        return false;
    const CloudMap &mark = *request.incoming;
    const CloudValue *readAt = mark.find(QStringLiteral("readAt"));
    // Exactly two entries, with both expected keys found, leaves no room for an extra field. The
    // id inside must equal the last path segment, here "a1".
    return mark.size() == 2 && mark.value(QStringLiteral("announcementId")) == CloudValue(request.segments[5]) && readAt && readAt->isTimestamp();
}

} // namespace

void AnnouncementAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The email is captured by value because the rule is called after registerIn has returned,
    // when the reference may no longer be valid.
    module.addRule(QStringLiteral("companies/*/announcements/**"), [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        return request.caller.uid && allowsAnnouncement(request, context, rootUserEmail);
    });
    module.addRule(QStringLiteral("companies/*/users/*/announcement_reads/**"), [](const CloudRuleRequest &request, CloudRuleContext &) {
        return request.caller.uid && allowsAnnouncementReadMark(request);
    });
}

} // namespace quorvalin
