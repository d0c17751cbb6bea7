/*
 * Links a record's creator id to the current user through two ids, the member id and the uid of
 * the cloud sign-in. Both public checks get the uid from currentAuthUid, which turns failures into
 * no uid.
 */
#include "features/offers/utils/offer_owner_identity.h"

#include "core/firebase/firebase_bootstrap.h"
#include "platform/cloud/auth/cloud_auth.h"

#include <exception>

namespace quorvalin::OfferOwnerIdentity {

std::optional<QString> currentAuthUid()
{
    if (!FirebaseBootstrap::isCloudAvailable())
        return std::nullopt;
    try {
        return CloudAuth::instance().currentUid();
    } catch (const std::exception &) {
        // An authentication service that cannot be reached knows no sign-in: ownership then
        // rests on the member id alone.
        return std::nullopt;
    }
}

bool matchesViewer(const std::optional<QString> &creatorId, const AppUser &user)
{
    if (!creatorId || creatorId->isEmpty())
        return false;
    // The member id is compared first, so the authentication service is only asked when it does
    // not match.
    if (*creatorId == user.id())
        return true;
    const std::optional<QString> uid = currentAuthUid();
    return uid && !uid->isEmpty() && *creatorId == *uid;
}

std::optional<QString> currentOwnerId(const std::optional<AppUser> &user)
{
    const std::optional<QString> uid = currentAuthUid();
    // An empty uid counts as none.
    if (uid && !uid->isEmpty())
        return uid;
    if (user)
        return user->id();
    return std::nullopt;
}

} // namespace quorvalin::OfferOwnerIdentity
