/*
 * Decides who may read or write a member's active session and session log. Each request passes the
 * same steps in order: a caller uid must be present, reads are settled by standing alone, an
 * accepted copy from the older layout goes through, and other writes are judged by path, operation
 * and content. The helpers dereference the caller's uid without a test, so they may run only
 * behind the check in the registered lambdas. Standing comes from the committed member records,
 * not from the write being judged.
 */
#include "features/auth/server/session_access_rules.h"

#include "core/utils/user_edit_policy.h"
#include "features/auth/models/session_event_type.h"
#include "features/auth/server/company_member_standing.h"
#include "features/auth/utils/session_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

namespace {

using SessionOperation = CloudRuleRequest::Operation;
namespace SessionStanding = CompanyMemberStanding;

// The caller, as a member of the company the request addresses (committed state).
std::optional<AppUser> sessionActor(const CloudRuleRequest &request, CloudRuleContext &context)
{
    // Segment 1 is the company id and segment 3 the member's uid in
    // companies/{companyId}/users/{uid}/...; both registered patterns guarantee that these
    // segments exist.
    return SessionStanding::committed(context, request.segments[1], *request.caller.uid);
}

// Needs a member record for the caller and for the addressed member in the same company; if either
// is missing the answer is no, before UserEditPolicy is asked.
bool managesSessionsOf(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    const std::optional<AppUser> actor = sessionActor(request, context);
    const std::optional<AppUser> target = SessionStanding::committed(context, request.segments[1], request.segments[3]);
    return actor && target && UserEditPolicy::canRevokeSession(actor, *target, rootUserEmail);
}

// Its own member, or a manager or the root user of the company.
bool readsSessionsOf(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    // The member's own uid is enough here, so no record is looked up and a caller without a member
    // record can still read its own documents.
    if (request.isOwnUser(3))
        return true;
    const std::optional<AppUser> actor = sessionActor(request, context);
    return actor && SessionStanding::isManagerOrRoot(*actor, rootUserEmail);
}

QString sessionText(const CloudMap &document, const char *key)
{
    return document.value(QString::fromLatin1(key)).toText();
}

bool allowsActiveSession(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    if (request.isRead())
        return readsSessionsOf(request, context, rootUserEmail);
    // Asked before the path and content tests below, so an accepted copy is not held to the
    // "current" name or to the revocation rules.
    if (SessionStanding::isLegacyCopy(request, context))
        return true;
    // The one document is "current"; nobody deletes it.
    if (request.segments.size() != 6 || request.segments[5] != QLatin1String("current") || !request.incoming
        || request.operation == SessionOperation::Delete)
        return false;
    // Safe to dereference only after the test above has refused requests without incoming data.
    const CloudMap &session = *request.incoming;
    const bool revoked = sessionText(session, "deviceId") == SessionRules::kRevokedMarker
                         || sessionText(session, "sessionId") == SessionRules::kRevokedMarker;
    // Claims, heartbeats and releases: the member's own devices never write a revocation.
    if (request.isOwnUser(3))
        return !revoked && !session.contains(QStringLiteral("revokedByUserId")) && !session.contains(QStringLiteral("revokedByName"));
    // Revoking needs the marker in both fields, while one is enough to count as revoked for the
    // member itself. With deviceId "__revoked__" and sessionId "abc", the write is therefore
    // refused to both. The record look-ups come last and are skipped when the texts already fail.
    return sessionText(session, "deviceId") == SessionRules::kRevokedMarker
           && sessionText(session, "sessionId") == SessionRules::kRevokedMarker
           && sessionText(session, "revokedByUserId") == *request.caller.uid && managesSessionsOf(request, context, rootUserEmail);
}

bool allowsSessionEvent(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    if (request.isRead())
        return readsSessionsOf(request, context, rootUserEmail);
    if (SessionStanding::isLegacyCopy(request, context))
        return true;
    // Accepting Create alone is what keeps the log append-only. Six segments means companies, id,
    // users, uid, session_events and event id, so nothing deeper can be written.
    if (request.segments.size() != 6 || request.operation != SessionOperation::Create || !request.incoming)
        return false;
    const CloudMap &event = *request.incoming;
    // A type that fromStored does not know is refused, so the log holds only events that can be
    // read back as a SessionEventType.
    const std::optional<SessionEventType> type = SessionEventTypeText::fromStored(sessionText(event, "type"));
    if (!type)
        return false;
    // Sign-in events come from the member itself and must leave initiatedByUserId null, so they
    // cannot point at somebody else as the initiator.
    if (*type != SessionEventType::AdminRevoked)
        return request.isOwnUser(3) && event.value(QStringLiteral("initiatedByUserId")).isNull();
    // A manager cannot log a revocation against its own account, nor under another manager's uid.
    return !request.isOwnUser(3) && sessionText(event, "initiatedByUserId") == *request.caller.uid
           && managesSessionsOf(request, context, rootUserEmail);
}

} // namespace

void SessionAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The root address is captured by value because the rule runs long after this call, and its
    // reference parameter, have ended.
    module.addRule(QStringLiteral("companies/*/users/*/active_session/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return request.caller.uid && allowsActiveSession(request, context, rootUserEmail);
                   });
    module.addRule(QStringLiteral("companies/*/users/*/session_events/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return request.caller.uid && allowsSessionEvent(request, context, rootUserEmail);
                   });
}

} // namespace quorvalin
