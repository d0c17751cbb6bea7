#pragma once

#include "features/auth/models/app_user.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>

namespace quorvalin {

class CloudRuleContext;

// What the server side knows of a member and an offer when it judges a request: the screens'
// policies, applied to the member record as stored and to the offer's stored fields. On the
// server the caller's uid is its owner id and its member id, so "the creator" is the member whose
// uid is the offer's "createdByUserId". The root user is judged against the deployment's root
// address handed to the server side.
namespace OfferRuleStanding {

// The member record of the caller in that company as committed; none when it is missing or does
// not decode (which grants nothing).
std::optional<AppUser> member(CloudRuleContext &context, const QString &companyId, const QString &uid);

bool isRoot(const AppUser &member, const QString &rootUserEmail);
bool isManagerOrRoot(const AppUser &member, const QString &rootUserEmail);
// The order see-all test, which offers share.
bool seesAllOffers(const AppUser &member, const QString &rootUserEmail);
bool createsOrders(const AppUser &member, const QString &rootUserEmail);

// "createdByUserId" when it is a text; empty otherwise.
QString offerCreator(const CloudMap &offer);
// Whether "visibleToUserIds" is a list holding the uid as a text.
bool offerSharedWith(const CloudMap &offer, const QString &uid);
// A see-all member, the creator, or a member the offer is shared with.
bool viewsOffer(const AppUser &member, const QString &uid, const CloudMap &offer, const QString &rootUserEmail);

// Whether a stored or incoming flag is the boolean true.
bool isTrue(const CloudMap &data, const QString &key);
// A value that can name one path segment (an id stored in a document that a rule follows).
bool isSegment(const QString &text);

} // namespace OfferRuleStanding

} // namespace quorvalin
