#pragma once

#include "features/auth/models/app_user.h"

#include <QColor>
#include <QList>
#include <QString>

namespace quorvalin {

// What the users list shows of each member beside the name: permission badges and the mark of a
// member whose access is switched off.
namespace UsersConstants {

struct Badge {
    QColor color;
    QString labelKey;
    bool operator==(const Badge &) const = default;
};

// The root user: only "Root"; a manager: only "Manager"; anyone else one badge per permission,
// in the permissions' order, and none without any.
QList<Badge> badgesFor(const AppUser &user);

QColor inactiveBadgeText(bool dark);
QColor inactiveBadgeBackground(bool dark);
QColor inactiveBadgeBorder(bool dark);

} // namespace UsersConstants

} // namespace quorvalin
