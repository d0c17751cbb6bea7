#pragma once

#include "features/auth/models/app_user.h"

#include <QList>

#include <optional>

namespace quorvalin {

// The users list's order: the current user (same id) first, then by name in the Turkish
// alphabet, equal names by e-mail the same way.
//
// Returns a sorted copy; the input stays as it is. Each name and e-mail is folded once.
QList<AppUser> sortUsersByName(const QList<AppUser> &users, const std::optional<AppUser> &currentUser);
// Negative, zero or positive by name, then e-mail (no current user).
int compareUsersByName(const AppUser &a, const AppUser &b);

} // namespace quorvalin
