/*
 * Runs the notification preferences page around two records: m_saved, as last loaded or written,
 * and m_working, which the switches edit. loadSettings remembers the signed-in user in m_user and
 * fills both records through load; savePage does nothing until that user is set and the two
 * records differ. Storage, sign-in and the network retry are reached through m_services, whose
 * gaps are filled at construction. The coroutines can outlive the controller, so much of what they
 * use after a wait is copied beforehand or guarded by a QPointer.
 */
#include "features/notifications/controllers/notification_preferences_controller.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/settings/controllers/installed_page_service.h"
#include "features/network/controllers/network_controller.h"
#include "features/notifications/services/notification_preferences_service.h"
#include "features/notifications/utils/notification_preference_visibility.h"

#include <QPointer>

#include <utility>

namespace quorvalin {

namespace {

// The alert of a failed load: the server out of reach, or anything else.
QString preferencesLoadFailureKey(const std::exception_ptr &failure)
{
    // Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null;
    // loadSettings returns on a null one before it asks for the message.
    try {
        std::rethrow_exception(failure);
    } catch (const FirebaseConnectivityBlockedException &) {
        return QStringLiteral("connectivity_database_unreachable_message");
    } catch (...) {
        // Every other failure has the one general message.
        return QStringLiteral("login_error_firestore_unavailable");
    }
}

QCoro::Task<NotificationPreferences> loadWithService(QString userId)
{
    // A local of this coroutine, so the service stays alive in the frame until the load has ended.
    const NotificationPreferencesService service;
    auto loading = service.load(std::move(userId));
    const NotificationPreferences preferences = co_await loading;
    co_return preferences;
}

QCoro::Task<void> saveWithService(QString userId, NotificationPreferences preferences)
{
    const NotificationPreferencesService service;
    auto saving = service.save(std::move(userId), preferences);
    co_await saving;
}

std::optional<NotificationPreferenceKey> preferenceKeyOf(int value)
{
    // QML passes plain ints, so the range is checked before the cast: with four keys, 0 to 3
    // convert, while -1 and 4 give nullopt. The cast relies on the keys being numbered from 0
    // without gaps.
    if (value < 0 || value >= int(kNotificationPreferenceKeys.size()))
        return std::nullopt;
    return NotificationPreferenceKey(value);
}

// Filled member by member, so a caller may replace one service and keep the application's own for
// the others. Afterwards all five can be called without a check.
NotificationPreferencesController::Services completedPreferencesServices(NotificationPreferencesController::Services dependencies)
{
    if (!dependencies.load)
        dependencies.load = &loadWithService;
    if (!dependencies.save)
        dependencies.save = &saveWithService;
    if (!dependencies.currentUser)
        dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
    if (!dependencies.isSettingsAvailableFor)
        dependencies.isSettingsAvailableFor = [](const AppUser &user) { return NotificationPreferenceVisibility::isSettingsAvailableFor(user); };
    if (!dependencies.retryBlockedState)
        dependencies.retryBlockedState = [] { NetworkController::instance().retry(); };
    return dependencies;
}

// Replaces any reportFailure the caller gave and leaves the other effects alone. The snack bar
// function is captured by copy, so the alert does not depend on this effects object, and the null
// context stands for a page that may be gone. The exception is ignored: each failed save shows the
// same text.
SettingsSaveFlow::Effects withFailureAlert(const SettingsSaveFlow::Effects &given)
{
    SettingsSaveFlow::Effects effects = given.completed();
    // A lost write must not pass unseen: its alert shows even once the page has gone.
    effects.reportFailure = [show = effects.showSnackBar](std::exception_ptr) {
        show(nullptr, translate(QStringLiteral("notifications_save_failed")), AppSnackBarType::Alert);
    };
    return effects;
}

} // namespace

void NotificationPreferencesController::setServicesFactory(std::function<Services()> factory)
{
    InstalledPageService<Services>::install(std::move(factory));
}

NotificationPreferencesController::NotificationPreferencesController(QObject *parent)
    : NotificationPreferencesController(Dependencies(), parent)
{
}

// The base is built first and reads only the effects; the services are moved out afterwards, so
// neither step touches what the other has used up.
NotificationPreferencesController::NotificationPreferencesController(Dependencies dependencies, QObject *parent)
    : SettingsDocumentPageController(withFailureAlert(dependencies.effects), parent),
      m_services(completedPreferencesServices(InstalledPageService<Services>::take(std::move(dependencies.services))))
{
}

// A loadSettings still in its first wait then gets false and returns before it reads any member.
NotificationPreferencesController::~NotificationPreferencesController()
{
    m_stop.request_stop();
}

std::optional<AppUser> NotificationPreferencesController::shownUser() const
{
    if (m_user)
        return m_user;
    return m_services.currentUser();
}

QVariantList NotificationPreferencesController::visibleKeys() const
{
    QVariantList keys;
    const std::optional<AppUser> user = shownUser();
    // Without a user the list is empty, so no switch is offered rather than all of them.
    if (!user)
        return keys;
    for (const NotificationPreferenceKey key : NotificationPreferenceVisibility::visibleKeysFor(*user))
        keys.push_back(int(key));
    return keys;
}

QVariantList NotificationPreferencesController::flags() const
{
    QVariantList values;
    for (const NotificationPreferenceKey key : kNotificationPreferenceKeys)
        values.push_back(m_working.valueFor(key));
    return values;
}

// A failed load throws out of the wait and leaves both records as they were. On success both are
// set before the signal, so a listener that asks hasChanges gets false.
QCoro::Task<void> NotificationPreferencesController::load(AppUser user)
{
    const QPointer<NotificationPreferencesController> self(this);
    // The copy keeps the function and its captures alive in this frame, even if the controller
    // goes during the load.
    const auto loadOf = m_services.load;
    auto loading = loadOf(user.id());
    const NotificationPreferences preferences = co_await loading;
    if (!self)
        co_return;
    m_saved = preferences;
    m_working = preferences;
    Q_EMIT draftStateChanged();
}

void NotificationPreferencesController::setPreferenceLocal(bool value, int key)
{
    if (const std::optional<NotificationPreferenceKey> known = preferenceKeyOf(key))
        setPreferenceLocal(value, *known);
}

void NotificationPreferencesController::setPreferenceLocal(bool value, NotificationPreferenceKey key)
{
    // Compared before it is stored: setting a flag that is already true to true gives an equal
    // record, and no signal goes out.
    const NotificationPreferences changed = m_working.copyWithKey(key, value);
    if (changed == m_working)
        return;
    m_working = changed;
    Q_EMIT draftStateChanged();
}

QCoro::Task<void> NotificationPreferencesController::save(AppUser user)
{
    const QPointer<NotificationPreferencesController> self(this);
    // Taken before the write, so m_saved becomes what was written. A switch flipped during the
    // wait changes only m_working and still counts as an unsaved change.
    const NotificationPreferences draft = m_working;
    const auto saveOf = m_services.save;
    auto saving = saveOf(user.id(), draft);
    co_await saving;
    if (self)
        m_saved = draft;
}

QCoro::Task<bool> NotificationPreferencesController::loadSettings()
{
    // A page that leaves while the navigator still completes its push stays on it.
    auto turning = nextEventLoopTurn(m_stop.get_token());
    const bool turned = co_await turning;
    if (!turned)
        co_return false;
    // Copied now: the controller may be gone when the failure is handled.
    const SettingsSaveFlow::Effects effects = m_saveFlow->effects();
    const std::function<void()> retryBlockedState = m_services.retryBlockedState;
    const std::optional<AppUser> user = m_services.currentUser();
    if (!user || !m_services.isSettingsAvailableFor(*user)) {
        if (m_presence.isShown())
            effects.leave(m_presence.view());
        co_return false;
    }
    // From here on shownUser answers with this user, whoever is signed in later, and savePage has
    // its target.
    m_user = user;
    Q_EMIT userChanged();
    auto loading = loadFlagged(load(*user));
    const std::optional<std::exception_ptr> failure = co_await loading;
    // Three outcomes are told apart: no value ends the load here without marking it done, a null
    // pointer means success, and a set pointer carries the failure.
    if (!failure)
        co_return false;
    if (!*failure) {
        markLoaded();
        co_return true;
    }
    // Once the page is no longer shown, a failure brings neither an alert nor a retry.
    if (!m_presence.isShown())
        co_return false;
    QQuickItem *context = m_presence.view();
    effects.showSnackBar(context, translate(preferencesLoadFailureKey(*failure)), AppSnackBarType::Alert);
    effects.leave(context);
    // Runs after the page was told to leave, and from the local copy, so it needs nothing more of
    // the controller.
    if (retryBlockedState)
        retryBlockedState();
    co_return false;
}

QCoro::Task<bool> NotificationPreferencesController::savePage()
{
    if (!m_user || !hasChanges() || !mayStartSave())
        co_return false;
    const AppUser user = *m_user;
    const NotificationPreferences draft = m_working;
    const auto saveOf = m_services.save;
    // The write captures only copies, so it can go on without the controller. The success step
    // captures this and may run only while the controller lives; it stores the draft that was
    // written, not m_working, which may have changed since.
    auto saving = m_saveFlow->run(saveRequest([saveOf, user, draft] { return saveOf(user.id(), draft); },
                                              [this, draft] {
                                                  m_saved = draft;
                                                  Q_EMIT draftStateChanged();
                                              },
                                              QStringLiteral("notifications_saved")));
    const bool saved = co_await saving;
    co_return saved;
}

// A key outside the known range gives an empty string.
QString NotificationPreferencesController::titleKeyOf(int key) const
{
    const std::optional<NotificationPreferenceKey> known = preferenceKeyOf(key);
    return known ? NotificationPreferenceKeys::titleKey(*known) : QString();
}

QString NotificationPreferencesController::descriptionKeyOf(int key) const
{
    const std::optional<NotificationPreferenceKey> known = preferenceKeyOf(key);
    return known ? NotificationPreferenceKeys::descriptionKey(*known) : QString();
}

} // namespace quorvalin
