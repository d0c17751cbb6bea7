#pragma once

namespace quorvalin {

// What one scroll notification does to the navigation chrome.
enum class AppShellChromeScrollAction { Show, Hide, None };

} // namespace quorvalin
