/*
 * Finds a user in a list by id or e-mail with a linear scan, returning a copy of the first match.
 */
#include "core/utils/app_user_lookup.h"

namespace quorvalin {

QString normalizeEmail(const QString &email)
{
    return email.trimmed().toCaseFolded();
}

std::optional<AppUser> resolveAppUserById(const QList<AppUser> &users, const QString &id)
{
    const QString wanted = id.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // Only the wanted id was trimmed: a stored id with surrounding blanks never matches.
    for (const AppUser &user : users) {
        if (user.id() == wanted)
            return user;
    }
    return std::nullopt;
}

std::optional<AppUser> resolveAppUserByEmail(const QList<AppUser> &users, const QString &email)
{
    const QString wanted = normalizeEmail(email);
    // Without this check, blank input would match a user whose e-mail is empty.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const AppUser &user : users) {
        if (normalizeEmail(user.email()) == wanted)
            return user;
    }
    return std::nullopt;
}

} // namespace quorvalin
