/*
 * Runs one opened sheet from the member load through the edits to the save. ensureLoaded starts
 * load, which builds the controller; until then the row getters give empty results, and grants,
 * removals and save have no effect. Edits go to the controller, whose grantedIdsChanged comes back
 * through notifyRows. Load and save both check a QPointer after their wait, because the session
 * may have been destroyed meanwhile.
 */
#include "features/record_access/controllers/record_access_sheet_session.h"

#include "core/utils/app_error_handler.h"
#include "core/utils/detached_task.h"
#include "features/auth/models/app_user.h"
#include "features/auth/repositories/user_repository.h"
#include "features/record_access/controllers/record_access_controller.h"
#include "features/record_access/services/record_access_service.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <QList>

#include <utility>
#include <vector>

namespace quorvalin {

namespace {

QVariantMap sheetSessionRow(const AppUser &user)
{
    return {{QStringLiteral("id"), user.id()}, {QStringLiteral("name"), user.name()}, {QStringLiteral("email"), user.email()}};
}

QVariantList sheetSessionRows(const QList<AppUser> &users)
{
    QVariantList rows;
    for (const AppUser &user : users)
        rows.append(sheetSessionRow(user));
    return rows;
}

// The write and the opener's callback, apart from the session: the session may go while the
// write waits, and what was written is still the opener's to learn.
QCoro::Task<QStringList> sheetSessionWrite(RecordAccessService *service, RecordAccessSheetConfig config, QStringList ids)
{
    // Thrown inside the coroutine, so it travels through the task and save handles it like a
    // failed write.
    if (!service)
        throw StateError(QStringLiteral("Saving record access needs the record access service, which is not available."));
    // config and ids are parameters by value and live in this coroutine's frame, so they stay
    // valid during the wait even when the session is gone.
    auto writing = service->saveVisibleToUserIds(config.linkedOfferId(), config.recordId(), config.target(), ids);
    const QStringList written = co_await writing;
    // The callback gets the list the service returned, which may differ from the ids sent.
    if (config.onSaved())
        config.onSaved()(written);
    co_return written;
}

} // namespace

RecordAccessSheetSession::RecordAccessSheetSession(RecordAccessSheetConfig config, UserRepository *users, RecordAccessService *service,
                                                   FailureHandler onLoadFailure, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_users(users), m_service(service),
      m_onLoadFailure(onLoadFailure ? std::move(onLoadFailure)
                                    : FailureHandler([](std::exception_ptr failure) {
                                          AppErrorHandler::instance().reportUncaught(std::move(failure));
                                      }))
{
}

RecordAccessSheetSession::~RecordAccessSheetSession() = default;

bool RecordAccessSheetSession::hasCreator() const
{
    return m_controller && m_controller->creatorUser().has_value();
}

QVariantMap RecordAccessSheetSession::creatorRow() const
{
    if (!hasCreator())
        return {};
    return sheetSessionRow(*m_controller->creatorUser());
}

QVariantList RecordAccessSheetSession::grantedRows() const
{
    return m_controller ? sheetSessionRows(m_controller->grantedUsers()) : QVariantList();
}

QVariantList RecordAccessSheetSession::eligibleRows() const
{
    return m_controller ? sheetSessionRows(m_controller->eligibleUsers()) : QVariantList();
}

bool RecordAccessSheetSession::showsEmptyText() const
{
    // A grant list whose ids all match no member counts as empty here, though grantedIds still
    // returns those ids.
    return m_controller && !hasCreator() && m_controller->grantedUsers().isEmpty();
}

bool RecordAccessSheetSession::canAddUser() const
{
    return m_controller && !m_saving && !m_controller->eligibleUsers().isEmpty();
}

QStringList RecordAccessSheetSession::grantedIds() const
{
    return m_controller ? m_controller->grantedIds() : m_config.visibleToUserIds();
}

void RecordAccessSheetSession::ensureLoaded()
{
    if (m_loadStarted)
        return;
    // Set before changed() is emitted, so a handler that calls ensureLoaded again returns at once
    // instead of starting a second load.
    m_loadStarted = true;
    Q_EMIT changed();
    DetachedTask::start(load(), m_onLoadFailure);
}

QCoro::Task<void> RecordAccessSheetSession::load()
{
    const QPointer<RecordAccessSheetSession> self(this);
    if (!m_users)
        throw StateError(QStringLiteral("The record access sheet needs the member store, which is not available."));
    auto reading = m_users->getUsers();
    const std::vector<AppUser> members = co_await reading;
    // The session may be gone after the wait, so no member may be touched before this check. self
    // is a local in the coroutine frame and can still be read.
    if (!self)
        co_return;
    // The session is the parent, so the controller is destroyed with it.
    m_controller = new RecordAccessController(QList<AppUser>(members.cbegin(), members.cend()), m_config.target(),
                                              m_config.creatorUserId(), m_config.visibleToUserIds(), this);
    connect(m_controller, &RecordAccessController::grantedIdsChanged, this, &RecordAccessSheetSession::notifyRows);
    // Cleared before notifyRows, so that handlers already see the loaded state.
    m_loading = false;
    notifyRows();
}

QCoro::Task<std::optional<QStringList>> RecordAccessSheetSession::save()
{
    if (m_saving || !m_controller)
        co_return std::nullopt;
    const QPointer<RecordAccessSheetSession> self(this);
    // Set before the write starts, so a second save during the wait returns none at the check
    // above.
    m_saving = true;
    Q_EMIT changed();
    // attempt turns an exception into a value, so the busy flag is reset on failure too. The ids
    // are taken now; an edit made during the wait is not part of this write.
    auto writing = attempt(sheetSessionWrite(m_service, m_config, m_controller->grantedIds()));
    const Attempt<QStringList> written = co_await writing;
    // Only the flag and the signal need the session; the written list or the failure goes to the
    // caller either way.
    if (self) {
        m_saving = false;
        Q_EMIT changed();
    }
    // Rethrown only after the flag is reset, so that a handler can call save again.
    if (written.failure)
        std::rethrow_exception(written.failure);
    const std::optional<QStringList> saved = written.value;
    co_return saved;
}

void RecordAccessSheetSession::grantUser(const QString &id)
{
    // The controller notifies through grantedIdsChanged when the list changes.
    if (m_controller)
        m_controller->grantUser(id);
}

void RecordAccessSheetSession::revokeUser(const QString &id)
{
    if (m_controller)
        m_controller->revokeUser(id);
}

void RecordAccessSheetSession::notifyRows()
{
    Q_EMIT rowsChanged();
    Q_EMIT changed();
}

void RecordAccessSheetSession::openUserPicker()
{
    setMode(RecordAccessSheetMode::PickUser);
}

void RecordAccessSheetSession::closeUserPicker()
{
    setMode(RecordAccessSheetMode::Manage);
}

void RecordAccessSheetSession::setMode(RecordAccessSheetMode mode)
{
    // Setting the current mode again emits nothing.
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT changed();
}

} // namespace quorvalin
