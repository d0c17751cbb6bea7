/*
 * Picks the colour behind a user's initials from a fixed palette, so the same name gets the same
 * colour whatever its case or outer spaces.
 */
#include "features/auth/constants/user_profile_photo_constants.h"

namespace quorvalin {

const std::array<QColor, 8> &UserProfilePhotoConstants::initialsPalette()
{
    static const std::array<QColor, 8> palette{
        QColor(0x2E, 0x45, 0x68), QColor(0x25, 0x63, 0xEB), QColor(0x7C, 0x3A, 0xED), QColor(0x0D, 0x94, 0x88),
        QColor(0xCA, 0x8A, 0x04), QColor(0xDC, 0x26, 0x26), QColor(0x93, 0x33, 0xEA), QColor(0x08, 0x91, 0xB2),
    };
    return palette;
}

QColor UserProfilePhotoConstants::initialsBackground(const QString &name)
{
    const QString key = name.trimmed().toLower();
    quint64 sum = 0;
    for (const QChar unit : key)
        sum += unit.unicode();
    // "Al" becomes "al": 97 + 108 = 205, and 205 % 8 = 5 picks 0xDC2626.
    return initialsPalette().at(sum % initialsPalette().size());
}

} // namespace quorvalin
