#pragma once

#include "features/auth/models/app_user.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>

#include <functional>
#include <vector>

namespace quorvalin {

// The company's member records: in the cloud (written there only) or only locally. Every read
// applies the root and manager promotions; see the implementations for where those are stored.
class UserRepository {
public:
    // Each call replaces the previous list.
    using UsersWatcher = std::function<void(const std::vector<AppUser> &)>;
    using WatchErrorHandler = std::function<void(const CloudException &)>;

    virtual ~UserRepository() = default;

    virtual QCoro::Task<std::vector<AppUser>> getUsers() = 0;
    // Lists arrive one after the other: a list is handled (and any write-back finished) before
    // the next one. The local store delivers one list and ends.
    virtual CloudListenerRegistration watchUsers(UsersWatcher onUsers, WatchErrorHandler onError) = 0;
    virtual QCoro::Task<void> addUser(AppUser user) = 0;
    virtual QCoro::Task<void> updateUser(AppUser user) = 0;
};

} // namespace quorvalin
