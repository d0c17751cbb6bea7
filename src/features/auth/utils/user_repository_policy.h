#pragma once

#include "features/auth/models/app_user.h"

#include <QList>

#include <optional>

namespace quorvalin {

// The guards the user form applies before it stores a member. Nothing is written when a guard
// throws UserEditPolicyException.
namespace UserRepositoryPolicy {

// The member as it may be created: never as root, and a manager with every permission. A member
// with the root address becomes root at the next read, so only the root user may create one:
// anybody else (or nobody) gets CannotEditRoot.
AppUser guardCreate(const AppUser &user, const std::optional<AppUser> &actor);
// Same, against the given root address instead of the deployment's.
AppUser guardCreate(const AppUser &user, const std::optional<AppUser> &actor, const QString &rootUserEmail);

// users: the company list just read; actor: the signed-in user; existing: the stored member;
// updated: the form's result. Refuses an edit of the root user by somebody else
// (CannotEditRoot) and taking the manager flag from the last manager (CannotDeleteLastManager);
// otherwise the merge of the edit policy.
AppUser guardUpdate(const QList<AppUser> &users, const std::optional<AppUser> &actor, const AppUser &existing, const AppUser &updated);

} // namespace UserRepositoryPolicy

} // namespace quorvalin
