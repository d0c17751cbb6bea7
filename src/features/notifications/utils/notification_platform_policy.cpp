/*
 * Answers both capability questions: push with a fixed no, the inbox with a cloud check per call.
 */
#include "features/notifications/utils/notification_platform_policy.h"

#include "core/firebase/firebase_bootstrap.h"

namespace quorvalin::NotificationPlatformPolicy {

bool isPushSupported()
{
    return false;
}

bool isDesktopInboxSupported()
{
    return FirebaseBootstrap::isCloudAvailable();
}

} // namespace quorvalin::NotificationPlatformPolicy
