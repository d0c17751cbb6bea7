#pragma once

#include "features/auth/models/app_user.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>

namespace quorvalin {

class CloudRuleContext;
struct CloudRuleRequest;

// What the access rules of the member documents know of a member: its record read as the user
// store reads it, and whether it is a manager or the root user of its company.
namespace CompanyMemberStanding {

QString memberPath(const QString &companyId, const QString &uid);

// Whether the text can stand as one segment of a document path (an id from a request).
bool isPathSegment(const QString &text);

// The record under its document id, as the user store reads it; none when it does not decode, so
// a damaged record grants nothing.
std::optional<AppUser> decode(const CloudMap &data, const QString &uid);

// The member record as committed before the request.
std::optional<AppUser> committed(CloudRuleContext &context, const QString &companyId, const QString &uid);

bool isManagerOrRoot(const AppUser &member, const QString &rootUserEmail);

// Every stored field of the two records is the same.
bool sameRecord(const AppUser &a, const AppUser &b);

// A document of the older single company created as an unchanged copy of its counterpart in the
// older layout (users/...), as the one-time migration after sign-in copies it. The older layout
// is read-only, so such a copy adds nothing that its members could not read already.
bool isLegacyCopy(const CloudRuleRequest &request, CloudRuleContext &context);

} // namespace CompanyMemberStanding

} // namespace quorvalin
