/*
 * Keeps the member list as one JSON text in a preference store. Reads go through readUsers, which
 * decodes the text or falls back to the seed list, and changes go through storeUsers, which
 * rewrites the whole text. Adding and updating are therefore a full read, a change in memory and a
 * full write, with no suspension in between. Watching is a single read posted to the event loop,
 * and its failure goes to the error handler instead of being thrown.
 */
#include "features/auth/repositories/local_user_repository.h"

#include "features/auth/utils/user_root_migration.h"
#include "features/auth/utils/user_seed_list.h"
#include "platform/errors/type_error.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <nlohmann/json.hpp>

#include <memory>

namespace quorvalin {

namespace {

// One bad element fails the whole list instead of being skipped: callers write the complete list
// back, so a skipped member would be lost at the next store.
std::vector<AppUser> localUsersOfText(const QString &text)
{
    // The last argument turns parse exceptions off, so broken text gives a discarded value and
    // ends in the same TypeError as valid JSON of another shape, such as {"a":1}. An empty array
    // passes and means no members; it does not bring the seed list back.
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (list.is_discarded() || !list.is_array())
        throw TypeError(QStringLiteral("The stored member list is not a JSON list."));
    std::vector<AppUser> users;
    users.reserve(list.size());
    for (const nlohmann::ordered_json &element : list) {
        if (!element.is_object())
            throw TypeError(QStringLiteral("A stored member is not a map."));
        users.push_back(AppUser::fromJson(CloudMap::fromJson(element)));
    }
    return users;
}

} // namespace

LocalUserRepository::LocalUserRepository(PreferenceStore *preferences) : m_preferences(preferences) {}

PreferenceStore &LocalUserRepository::preferencesOf(PreferenceStore *preferences)
{
    return preferences ? *preferences : PreferenceStore::instance();
}

std::vector<AppUser> LocalUserRepository::readUsers(PreferenceStore *preferences)
{
    PreferenceStore &store = preferencesOf(preferences);
    const std::optional<QString> text = store.getString(kPreferenceKey);
    if (!text) {
        // A value of another kind is damage, not absence: seeding would overwrite it.
        if (store.containsKey(kPreferenceKey))
            throw TypeError(QStringLiteral("The stored member list is not a text."));
        // The seed goes out as it is; the next read finds the key and runs the root migration over
        // it.
        std::vector<AppUser> seed = UserSeedList::seedUsers();
        storeUsers(preferences, seed);
        return seed;
    }
    const std::vector<AppUser> stored = localUsersOfText(*text);
    const UserMigrationResult migrated = UserRootMigration::apply(QList<AppUser>(stored.begin(), stored.end()));
    std::vector<AppUser> users(migrated.users.begin(), migrated.users.end());
    // Written back only after a real change, so an ordinary read leaves the store untouched.
    if (migrated.changed)
        storeUsers(preferences, users);
    return users;
}

void LocalUserRepository::storeUsers(PreferenceStore *preferences, const std::vector<AppUser> &users)
{
    // Starts as an explicit array because a default JSON value dumps as null, which the next read
    // of an empty list would reject.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AppUser &user : users)
        list.push_back(user.toJson().toJson());
    preferencesOf(preferences).setString(kPreferenceKey, QString::fromStdString(list.dump()));
}

QCoro::Task<std::vector<AppUser>> LocalUserRepository::getUsers()
{
    co_return readUsers(m_preferences);
}

CloudListenerRegistration LocalUserRepository::watchUsers(UsersWatcher onUsers, WatchErrorHandler onError)
{
    // Shared by the queued call and the registration, so either can end the watch whichever of
    // them outlives the other. The queued call captures the store pointer, not this object, and
    // readUsers is static, so it does not need the repository to be alive still; a store that was
    // passed in must be.
    auto live = std::make_shared<bool>(true);
    // Queued, so the list arrives after the caller holds its registration, as a cloud one does.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [preferences = m_preferences, live, onUsers = std::move(onUsers), onError = std::move(onError)] {
            // A watch ended before the event loop gets here neither reads the store nor calls a
            // handler.
            if (!*live)
                return;
            *live = false;
            std::vector<AppUser> users;
            try {
                users = readUsers(preferences);
            } catch (const TypeError &error) {
                if (onError)
                    onError(CloudException::dataLoss(error.message()));
                return;
            }
            // Stays outside the try, so a TypeError thrown by the watcher itself is not reported
            // as damaged data.
            onUsers(users);
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([live] { *live = false; });
}

QCoro::Task<void> LocalUserRepository::addUser(AppUser user)
{
    // Reading first means that adding to a store without the key appends to the seed list: two
    // seeded members and one new one are stored as three.
    std::vector<AppUser> users = readUsers(m_preferences);
    users.push_back(user);
    storeUsers(m_preferences, users);
    // Nothing is awaited here, so this statement is what makes the function a coroutine that
    // returns a task.
    co_return;
}

QCoro::Task<void> LocalUserRepository::updateUser(AppUser user)
{
    // This read can itself store the seed list or a root promotion, even when no id matches below.
    std::vector<AppUser> users = readUsers(m_preferences);
    for (AppUser &stored : users) {
        if (stored.id() == user.id()) {
            stored = user;
            storeUsers(m_preferences, users);
            co_return;
        }
    }
}

} // namespace quorvalin
