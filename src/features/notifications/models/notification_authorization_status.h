#pragma once

namespace quorvalin {

// What the messaging client says the user allowed. Always NotDetermined on the desktop.
enum class NotificationAuthorizationStatus { NotDetermined, Authorized, Provisional, Denied };

} // namespace quorvalin
