/*
 * Runs the announcements page: it picks the live queries for the signed-in user's role, feeds
 * their results into the history or inbox list, and keeps the send form and its cooldown supplied.
 * open() reads the user first, since the role decides which streams start, and then launches
 * initializePage(), which holds the loading state until the first data has arrived. refreshUser()
 * restarts the streams when the user or role changes. close() and the destructor request a stop
 * before they open the waiting gates, so a resumed initializePage() ends without touching the
 * page.
 */
#include "features/announcements/controllers/announcements_page_controller.h"

#include "core/utils/detached_task.h"
#include "features/announcements/controllers/announcements_page_send_handler.h"
#include "features/announcements/utils/announcement_push_formatter.h"
#include "features/announcements/utils/announcement_send_cooldown.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/settings/controllers/users_controller.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFuture>
#include <QPromise>
#include <QQuickItem>

#include <chrono>
#include <utility>
#include <vector>

namespace quorvalin {

namespace {

// Finished once, when the first value of a stream (or its failure) arrives.
struct FirstValueGate {
    // A promise has to be started before it is finished; a future taken after open() is simply
    // finished already.
    FirstValueGate() { promise.start(); }
    void open()
    {
        // The list's signal and openGates() can both open the same gate, so a second call has to
        // do nothing.
        if (opened)
            return;
        opened = true;
        promise.finish();
    }
    QPromise<void> promise;
    bool opened = false;
};

// Waits for startWatching() to finish before reading the users, their status flags and the
// permission, then hands them over as one value.
QCoro::Task<AnnouncementsPageController::UsersCopy> loadAdministeredUsers()
{
    UsersController &users = UsersController::instance();
    auto watching = users.startWatching();
    co_await watching;
    const AnnouncementsPageController::UsersCopy copy{users.users(), users.activeStatusByUserId(), users.canManageUsers()};
    co_return copy;
}

} // namespace

AnnouncementsPageController::AnnouncementsPageController(QObject *parent) : AnnouncementsPageController(Dependencies(), parent) {}

AnnouncementsPageController::AnnouncementsPageController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
    m_compose = new AnnouncementComposeController(m_dependencies.service, this);
    // History rows are not marked unread; inbox rows are.
    m_history = new AnnouncementListModel(false, this);
    m_inbox = new AnnouncementListModel(true, this);
    m_cooldownNow = CloudTimestamp(Clock::instance().nowMicrosecondsSinceEpoch());
    // Both bindings read m_latestStart and m_cooldownNow, so either a newly streamed start time or
    // the next tick brings them up to date without a further call.
    m_isCoolingDown.setBinding(
        [this] { return AnnouncementSendCooldown::remaining(m_latestStart.value(), m_cooldownNow.value()).has_value(); });
    m_cooldownRemainingText.setBinding([this] {
        const std::optional<std::chrono::microseconds> left =
            AnnouncementSendCooldown::remaining(m_latestStart.value(), m_cooldownNow.value());
        return left ? AnnouncementSendCooldown::formatRemaining(*left) : QString();
    });
}

AnnouncementsPageController::~AnnouncementsPageController()
{
    // The stop request has to come first. QPointer is not cleared until the QObject base is
    // destroyed, so during this destructor the stop token is what tells a resumed initializePage()
    // to leave.
    m_stop.request_stop();
    openGates();
}

void AnnouncementsPageController::openGates()
{
    // A first-data wait that is still open ends now and finds the page gone.
    const std::vector<std::function<void()>> openers = std::exchange(m_gateOpeners, {});
    // The loop runs over a local list that was moved out beforehand, so m_gateOpeners is already
    // empty when the waiting code resumes.
    for (const std::function<void()> &open : openers)
        open();
}

std::optional<AppUser> AnnouncementsPageController::readCurrentUser() const
{
    return m_dependencies.currentUser ? m_dependencies.currentUser() : AuthController::instance().currentUser();
}

// Root users and managers compose and see the history; any other user gets the inbox. Without a
// user the answer is false, so callers may read m_user once this returns true.
bool AnnouncementsPageController::mayCompose() const
{
    return m_user && (m_user->isRoot() || m_user->isManager());
}

QString AnnouncementsPageController::senderDisplayName() const
{
    return m_user ? AnnouncementPushFormatter::resolveSenderDisplayName(m_user->name(), m_user->email()) : QString();
}

void AnnouncementsPageController::setIsShown(bool shown)
{
    if (m_isShown == shown)
        return;
    m_isShown = shown;
    Q_EMIT isShownChanged();
}

void AnnouncementsPageController::setLanguageCode(const QString &code)
{
    if (m_languageCode == code)
        return;
    m_languageCode = code;
    m_history->setLanguageCode(code);
    m_inbox->setLanguageCode(code);
    Q_EMIT languageCodeChanged();
}

void AnnouncementsPageController::open()
{
    if (m_isOpen)
        return;
    m_isOpen = true;
    setIsShown(true);
    // The source stopped by an earlier close() would end the new initializePage() at its first
    // check.
    m_stop = std::stop_source();
    m_user = readCurrentUser();
    Q_EMIT userChanged();
    if (mayCompose())
        m_compose->setSenderUserId(m_user->id());
    // Sets the time at once; otherwise the cooldown would be measured from an old value until the
    // first tick a second later.
    m_cooldownNow = CloudTimestamp(Clock::instance().nowMicrosecondsSinceEpoch());
    m_tick = Clock::instance().repeating(std::chrono::seconds(1), [this] { tick(); });
    startStreams();
    DetachedTask::start(initializePage());
}

void AnnouncementsPageController::close()
{
    if (!m_isOpen)
        return;
    m_isOpen = false;
    setIsShown(false);
    // Same order as in the destructor: stop first, then release the waits, so that
    // initializePage() sees the request when it resumes.
    m_stop.request_stop();
    openGates();
    m_tick.cancel();
    stopStreams();
}

void AnnouncementsPageController::tick()
{
    // While the page is hidden the time stands still, and the cooldown bindings are not evaluated
    // every second.
    if (m_isShown)
        m_cooldownNow = CloudTimestamp(Clock::instance().nowMicrosecondsSinceEpoch());
}

void AnnouncementsPageController::refreshUser()
{
    const std::optional<AppUser> user = readCurrentUser();
    m_user = user;
    Q_EMIT userChanged();
    if (!m_isOpen)
        return;
    if (mayCompose())
        m_compose->setSenderUserId(m_user->id());
    // An empty id stands for no user. A reader "u1" who becomes a manager keeps the id but changes
    // mayCompose(), so the streams restart; a refresh with neither changed returns below and
    // leaves the rows on screen.
    const QString userId = user ? user->id() : QString();
    // The same user in the same role keeps its live queries.
    if (userId == m_streamsUserId && mayCompose() == m_streamsForAdmin)
        return;
    stopStreams();
    startStreams();
}

void AnnouncementsPageController::startStreams()
{
    // Records what the streams were started for, which refreshUser() compares against. It is set
    // before the return for a missing user, so that case is remembered too.
    m_streamsUserId = m_user ? m_user->id() : QString();
    m_streamsForAdmin = mayCompose();
    if (!m_user)
        return;
    const QPointer<AnnouncementsPageController> self = this;
    if (m_streamsForAdmin) {
        m_listQuery = m_dependencies.service.streamAdminAnnouncements(
            [self](const AnnouncementService::Announcements &records) {
                if (self)
                    self->m_history->applyRecords(records);
            },
            [self](std::exception_ptr failure) {
                qDebug().noquote() << QStringLiteral("Announcement history stream failed: ") + failureText(failure);
                if (self)
                    self->m_history->applyFailure();
            });
        // Each value replaces m_latestStart, and the cooldown bindings follow. An empty value
        // means there is no start time to count from.
        m_latestQuery = m_dependencies.service.streamLatestAnnouncementCreatedAt(
            [self](const std::optional<CloudTimestamp> &start) {
                if (self)
                    self->m_latestStart = start;
            },
            [](std::exception_ptr failure) {
                // Without the newest time the form shows no pause; the server still keeps it.
                qDebug().noquote() << QStringLiteral("Announcement cooldown stream failed: ") + failureText(failure);
            });
        return;
    }
    const QString userId = m_user->id();
    m_listQuery = m_dependencies.service.streamInboxAnnouncements(
        userId,
        [self](const AnnouncementService::Announcements &records) {
            if (self)
                self->m_inbox->applyRecords(records);
        },
        [self](std::exception_ptr failure) {
            qDebug().noquote() << QStringLiteral("Announcement inbox stream failed: ") + failureText(failure);
            if (self)
                self->m_inbox->applyFailure();
        });
    // Separate from the inbox query, so marks may arrive before or after the rows; the list model
    // accepts both orders.
    m_readIdsQuery = m_dependencies.readService.streamReadAnnouncementIds(
        userId,
        [self](const QSet<QString> &ids) {
            if (self)
                self->m_inbox->applyReadIds(ids);
        },
        [self](std::exception_ptr failure) {
            // Rows then stay marked unread.
            qDebug().noquote() << QStringLiteral("Announcement read marks stream failed: ") + failureText(failure);
            // An empty set still counts as the first arrival, which releases initializePage() from
            // its wait for the marks.
            if (self)
                self->m_inbox->applyReadIds({});
        });
}

// Queries go before the lists are cleared, and clearing also resets the loaded flags, so the next
// user starts with no rows or marks of the previous one. Removing a query that this role did not
// start is part of the normal path.
void AnnouncementsPageController::stopStreams()
{
    m_listQuery.remove();
    m_readIdsQuery.remove();
    m_latestQuery.remove();
    m_history->clear();
    m_inbox->clear();
    m_latestStart = std::nullopt;
    m_streamsUserId.clear();
}

// Ends the loading state in steps: for composers the users load, then the first list, then for
// readers the first read marks. A failed list or marks stream also counts as arrived, so a failure
// does not leave the page loading.
QCoro::Task<void> AnnouncementsPageController::initializePage()
{
    const QPointer<AnnouncementsPageController> self = this;
    // The token belongs to this opening. After a close() and a new open(), the older run still
    // sees its own stop request, although m_stop has been replaced.
    const std::stop_token stop = m_stop.get_token();
    const std::optional<AppUser> user = m_user;
    if (!user) {
        m_isLoading = false;
        co_return;
    }
    // The first list of the live query the page already holds; the page's own live query is
    // the only one (no second query for the first value).
    AnnouncementListModel *list = mayCompose() ? m_history.data() : m_inbox.data();
    // Shared ownership, because the signal connection and the opener list can hold the gate longer
    // than this coroutine runs.
    auto gate = std::make_shared<FirstValueGate>();
    // The streams started before this coroutine, so the first list may already be here and its
    // signal gone; waiting for the signal alone could then last forever.
    if (list->hasLoaded())
        gate->open();
    else
        connect(list, &AnnouncementListModel::firstDataArrived, this, [gate] { gate->open(); }, Qt::SingleShotConnection);
    // Lets close() and the destructor end the wait when no data arrives.
    m_gateOpeners.push_back([gate] { gate->open(); });
    if (mayCompose()) {
        // The copy in a local keeps an injected loader alive across the wait below.
        const std::function<QCoro::Task<UsersCopy>()> load = m_dependencies.loadUsers ? m_dependencies.loadUsers : &loadAdministeredUsers;
        auto loading = attempt(load());
        const Attempt<UsersCopy> loaded = co_await loading;
        // A failed load leaves the form without users; the page goes on.
        if (loaded.failure)
            qDebug().noquote() << QStringLiteral("Announcement users load failed: ") + failureText(loaded.failure);
        // The controller may have been destroyed or closed during the load, so this check precedes
        // the next use of a member.
        if (!self || stop.stop_requested())
            co_return;
        if (m_isShown && loaded.value) {
            const UsersCopy &copy = *loaded.value;
            // The access flags are read for administrators only; for anyone else none are loaded.
            m_compose->setUsers(copy.users, copy.activeStatusByUserId, copy.canManageUsers, copy.canManageUsers);
            m_compose->setSenderUserId(user->id());
        }
    }
    // The gate has been listening since before the users load, so a list that arrived in the
    // meantime lets this wait finish directly.
    QFuture<void> firstList = gate->promise.future();
    co_await firstList;
    if (!self || stop.stop_requested())
        co_return;
    if (!mayCompose() && !m_inbox->hasReadIds()) {
        // A reader's rows need their read marks as well before the skeleton goes.
        auto marksGate = std::make_shared<FirstValueGate>();
        connect(m_inbox.data(), &AnnouncementListModel::firstReadIdsArrived, this, [marksGate] { marksGate->open(); },
                Qt::SingleShotConnection);
        m_gateOpeners.push_back([marksGate] { marksGate->open(); });
        QFuture<void> firstMarks = marksGate->promise.future();
        co_await firstMarks;
    }
    // Needed again after the second wait, because openGates() releases that one in the same way.
    if (!self || stop.stop_requested())
        co_return;
    m_isLoading = false;
}

// Collects what the send handler needs and starts it detached. The handler may still be running
// when the page is gone, so the callbacks go through a QPointer: isShown then answers false and
// setSending does nothing.
void AnnouncementsPageController::send(QQuickItem *context)
{
    const QPointer<AnnouncementsPageController> self = this;
    AnnouncementsPageSendHandler::Inputs inputs;
    inputs.compose = m_compose;
    inputs.context = context;
    inputs.isShown = [self] { return self && self->isShown(); };
    // The value at the moment of the press, unlike isShown, which the handler can ask again later.
    inputs.isSending = isSending();
    inputs.setSending = [self](bool sending) {
        if (self)
            self->setIsSending(sending);
    };
    // Passed on as it is, so it may be empty when no user source was injected.
    inputs.currentUser = m_dependencies.currentUser;
    DetachedTask::start(AnnouncementsPageSendHandler::onSendPressed(std::move(inputs)));
}

} // namespace quorvalin
