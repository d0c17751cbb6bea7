#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "core/models/global_user.h"
#include "features/auth/models/app_user.h"

#include <QCoroTask>

namespace quorvalin {

// The records of a member added by an administrator, written together: the access rules accept
// the global entry that binds an account to the company only beside its member record, and a
// member record without its entry could never sign in.
namespace NewMemberRecords {

// One commit: the member record (replaced, as the user store adds one) and the global entry
// (merged, with "updatedAt" stamped, as the global user store saves one). Cloud errors pass
// unchanged; nothing is written then.
QCoro::Task<void> commit(FirestorePathResolver scope, AppUser member, GlobalUser entry);

} // namespace NewMemberRecords

} // namespace quorvalin
