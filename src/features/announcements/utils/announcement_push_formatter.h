#pragma once

#include <QString>

namespace quorvalin {

// The sender's name and the one-line preview that push messages and inbox entries carry.
namespace AnnouncementPushFormatter {

// The trimmed name, or the trimmed e-mail address when the name is blank.
QString resolveSenderDisplayName(const QString &name, const QString &email);
// "Name: body"; the name alone for a blank body, the body alone for a blank name.
QString formatPushBody(const QString &body, const QString &senderDisplayName);

} // namespace AnnouncementPushFormatter

} // namespace quorvalin
