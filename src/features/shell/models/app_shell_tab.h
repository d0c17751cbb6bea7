#pragma once

namespace quorvalin {

// The ids of the shell's tabs: plain integers wherever a tab is named (selection, entries,
// notifications that open a tab).
namespace AppShellTab {

inline constexpr int kOffers = 0;
inline constexpr int kOrders = 1;
inline constexpr int kConfigurator = 2;
inline constexpr int kReporting = 3;
inline constexpr int kSettings = 4;

} // namespace AppShellTab

} // namespace quorvalin
