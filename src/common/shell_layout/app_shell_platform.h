#pragma once

namespace quorvalin {

// The platform flags of this build, fixed while the program runs: a desktop program, never a
// phone or tablet one. The layout rules take them as inputs.
namespace AppShellPlatform {

inline constexpr bool kIsDesktop = true;
inline constexpr bool kIsMobile = false;

} // namespace AppShellPlatform

} // namespace quorvalin
