#pragma once

#include "features/auth/repositories/user_repository.h"

#include <QString>

namespace quorvalin {

class PreferenceStore;

// The members in the preference store: the JSON text of a list of member maps under
// "app_users". The first read of a store without the key stores the seed list. Reads apply the
// root promotion only; a list that no longer decodes fails every call (TypeError), and nothing
// is written then.
class LocalUserRepository final : public UserRepository {
public:
    static inline const QString kPreferenceKey = QStringLiteral("app_users");

    // The installation's preference store unless another is given (tests).
    explicit LocalUserRepository(PreferenceStore *preferences = nullptr);

    QCoro::Task<std::vector<AppUser>> getUsers() override;
    // One list (or one error: "data-loss" for a list that does not decode), never inside this
    // call, then nothing more.
    CloudListenerRegistration watchUsers(UsersWatcher onUsers, WatchErrorHandler onError) override;
    // Appends; ids are not checked for duplicates.
    QCoro::Task<void> addUser(AppUser user) override;
    // Replaces the first member with the same id; stores nothing when there is none.
    QCoro::Task<void> updateUser(AppUser user) override;

private:
    // Null: the installation's store at the time of the call.
    static PreferenceStore &preferencesOf(PreferenceStore *preferences);
    static std::vector<AppUser> readUsers(PreferenceStore *preferences);
    static void storeUsers(PreferenceStore *preferences, const std::vector<AppUser> &users);

    PreferenceStore *m_preferences;
};

} // namespace quorvalin
