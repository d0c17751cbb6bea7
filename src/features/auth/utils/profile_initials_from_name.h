#pragma once

#include <QString>

namespace quorvalin {

// The letters an avatar shows for a display name, as written (the avatar upper-cases them): the
// first two characters of a one-word name, else the first characters of the first and the last
// word. Words are split at blanks only. Empty when the name is blank.
QString profileInitialsFromName(const QString &name);

} // namespace quorvalin
