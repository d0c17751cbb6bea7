/*
 * Picks the sender's name and joins it with the body for a push message, trimming each input first
 * so that blank text counts as empty.
 */
#include "features/announcements/utils/announcement_push_formatter.h"

namespace quorvalin {

QString AnnouncementPushFormatter::resolveSenderDisplayName(const QString &name, const QString &email)
{
    const QString trimmedName = name.trimmed();
    return trimmedName.isEmpty() ? email.trimmed() : trimmedName;
}

QString AnnouncementPushFormatter::formatPushBody(const QString &body, const QString &senderDisplayName)
{
    const QString trimmedBody = body.trimmed();
    const QString trimmedName = senderDisplayName.trimmed();
    if (trimmedName.isEmpty())
        return trimmedBody;
    if (trimmedBody.isEmpty())
        return trimmedName;
    // Both parts are non-empty here, so the separator never stands at an end: " Ann " and "Hi "
    // give "Ann: Hi".
    return trimmedName + QStringLiteral(": ") + trimmedBody;
}

} // namespace quorvalin
