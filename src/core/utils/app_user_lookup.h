#pragma once

#include "features/auth/models/app_user.h"

#include <QList>
#include <QString>

#include <optional>

namespace quorvalin {

// Every e-mail comparison goes through this: trimmed, then Unicode case folding, which does not
// depend on the interface language (an upper-case I is always i, never the dotless one).
QString normalizeEmail(const QString &email);

// The first member whose id equals the trimmed id exactly; none for an id of blanks only.
std::optional<AppUser> resolveAppUserById(const QList<AppUser> &users, const QString &id);

// The first member whose normalised e-mail equals the normalised e-mail; none for blanks only.
std::optional<AppUser> resolveAppUserByEmail(const QList<AppUser> &users, const QString &email);

} // namespace quorvalin
