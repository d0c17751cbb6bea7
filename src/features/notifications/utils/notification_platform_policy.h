#pragma once

namespace quorvalin {

// What the notification paths can do in this build: no push messaging on the desktop; the
// inbox listener runs whenever the cloud does.
namespace NotificationPlatformPolicy {

bool isPushSupported();
// FirebaseBootstrap::isCloudAvailable.
bool isDesktopInboxSupported();

} // namespace NotificationPlatformPolicy

} // namespace quorvalin
