/*
 * Decides what the detail page of one announcement shows and publishes it as a view state plus a
 * map of display texts. The announcement handed in, the live document, the user-name load, the
 * language and a change of user arrive on separate paths; these store their value and then run
 * update(), which works out the state again and emits changed(). open() and close() bracket the
 * live work, and a stop token taken in open() keeps a late name load from writing after close().
 * The announcement id must be in place before open(), because the stream takes it there.
 */
#include "features/announcements/controllers/announcement_detail_page_controller.h"

#include "core/app/app_repository_registry.h"
#include "features/announcements/controllers/announcement_list_model.h"
#include "features/announcements/services/announcement_policy.h"
#include "features/announcements/utils/announcement_display_formatter.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/user_repository.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/coded_exception.h"
#include "platform/errors/failure_text.h"

#include <QDebug>
#include <QPointer>

#include <vector>

namespace quorvalin {

namespace {

// A user whose name is blank after trimming is listed by e-mail, while a name such as " Ann " is
// stored with its spaces. Without a repository the map is empty, and a repeated id keeps its last
// entry.
QCoro::Task<QHash<QString, QString>> loadCompanyUserNames()
{
    AppRepositoryRegistry::ensureInitialized();
    QHash<QString, QString> names;
    UserRepository *repository = AppRepositoryRegistry::userRepository();
    if (!repository)
        co_return names;
    auto reading = repository->getUsers();
    const std::vector<AppUser> users = co_await reading;
    for (const AppUser &user : users)
        names.insert(user.id(), user.name().trimmed().isEmpty() ? user.email() : user.name());
    co_return names;
}

// Fills a translated template: "{count} devices" with a count of 3 becomes "3 devices". A
// translation without the marker comes back unchanged.
QString detailCountText(const QString &key, int count)
{
    return LabelTranslation::translate(key).replace(QStringLiteral("{count}"), QString::number(count));
}

} // namespace

AnnouncementDetailPageController::AnnouncementDetailPageController(QObject *parent)
    : AnnouncementDetailPageController(Dependencies(), parent)
{
}

AnnouncementDetailPageController::AnnouncementDetailPageController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
}

AnnouncementDetailPageController::~AnnouncementDetailPageController()
{
    m_stop.request_stop();
}

void AnnouncementDetailPageController::setAnnouncementId(const QString &id)
{
    if (m_announcementId == id)
        return;
    m_announcementId = id;
    Q_EMIT announcementIdChanged();
}

QVariant AnnouncementDetailPageController::initialAnnouncement() const
{
    return m_initial ? QVariant::fromValue(*m_initial) : QVariant();
}

void AnnouncementDetailPageController::setInitialAnnouncement(const QVariant &value)
{
    // The type must match exactly; an invalid or different QVariant clears the announcement handed
    // in.
    if (value.metaType() == QMetaType::fromType<CompanyAnnouncement>())
        setInitial(value.value<CompanyAnnouncement>());
    else
        setInitial(std::nullopt);
}

void AnnouncementDetailPageController::setInitial(std::optional<CompanyAnnouncement> announcement)
{
    m_initial = std::move(announcement);
    // An id set earlier wins. The record's own id fills in for an empty one, so a page given just
    // a record can still open its stream.
    if (m_initial && m_announcementId.isEmpty())
        setAnnouncementId(m_initial->id());
    Q_EMIT initialAnnouncementChanged();
    update();
}

void AnnouncementDetailPageController::setLanguageCode(const QString &code)
{
    if (m_languageCode == code)
        return;
    m_languageCode = code;
    Q_EMIT languageCodeChanged();
    update();
}

const std::optional<CompanyAnnouncement> &AnnouncementDetailPageController::shownAnnouncement() const
{
    // The live record takes over once it holds a value. Callers get a reference to a member, so
    // what they see changes with the next snapshot.
    return m_latest ? m_latest : m_initial;
}

bool AnnouncementDetailPageController::showsDeliveryFigures() const
{
    const std::optional<AppUser> user = m_dependencies.currentUser ? m_dependencies.currentUser() : AuthController::instance().currentUser();
    return m_viewState == Shown && user && (user->isRoot() || user->isManager());
}

QStringList AnnouncementDetailPageController::noTokenUserNames() const
{
    QStringList names;
    // A held record is not enough: while the view is denied, the recipients' names stay out of the
    // list.
    if (m_viewState != Shown || !shownAnnouncement())
        return names;
    for (const QString &id : shownAnnouncement()->skippedNoTokenUserIds())
        names.append(AnnouncementDisplayFormatter::resolveUserName(id, m_userNames));
    return names;
}

void AnnouncementDetailPageController::open()
{
    if (m_isOpen)
        return;
    m_isOpen = true;
    // A stop request cannot be taken back, so opening again after close() needs a new source. A
    // load from the earlier opening keeps its own, stopped token.
    m_stop = std::stop_source();
    const QPointer<AnnouncementDetailPageController> self = this;
    // The QPointer lets a callback that outlives the controller return before it touches a member.
    m_documentQuery = m_dependencies.service.streamAnnouncement(
        m_announcementId,
        [self](const std::optional<CompanyAnnouncement> &announcement) {
            if (!self)
                return;
            self->m_latest = announcement;
            self->update();
        },
        [self](std::exception_ptr failure) {
            qDebug().noquote() << QStringLiteral("Announcement detail stream failed: ") + failureText(failure);
            if (!self)
                return;
            // The rules refuse a reader who is no recipient: that is a denied view, not a missing one.
            if (codeOf<CloudException>(failure) == QStringLiteral("permission-denied")) {
                self->m_denied = true;
                self->update();
            }
        });
    // The page does not catch a failed load: the map then stays empty.
    DetachedTask::start(loadUserNames(m_stop.get_token()));
    // m_isOpen is true by now, so this call can write the read mark for an announcement handed in
    // before open(); the earlier update() calls could not.
    update();
}

void AnnouncementDetailPageController::close()
{
    if (!m_isOpen)
        return;
    m_isOpen = false;
    m_stop.request_stop();
    m_documentQuery.remove();
}

void AnnouncementDetailPageController::refreshUser()
{
    update();
}

QCoro::Task<void> AnnouncementDetailPageController::loadUserNames(std::stop_token stop)
{
    const QPointer<AnnouncementDetailPageController> self = this;
    // The local copy keeps the callable, and whatever it captured, alive while this coroutine is
    // suspended, even if the controller is destroyed meanwhile.
    const auto load = m_dependencies.loadUserNames;
    auto loading = load ? load() : loadCompanyUserNames();
    const QHash<QString, QString> names = co_await loading;
    // Both can change during the wait: the controller may be gone, or close() may have run.
    if (!self || stop.stop_requested())
        co_return;
    m_userNames = names;
    update();
}

// A refusal by the stream outranks a held record. Otherwise a record goes through the policy, and
// without one the state is NotFound, which is therefore also the state before the first data
// arrives.
void AnnouncementDetailPageController::update()
{
    const std::optional<AppUser> user = m_dependencies.currentUser ? m_dependencies.currentUser() : AuthController::instance().currentUser();
    const std::optional<CompanyAnnouncement> &shown = shownAnnouncement();
    ViewState state = NotFound;
    if (m_denied)
        state = AccessDenied;
    else if (shown)
        state = AnnouncementPolicy::canViewAnnouncementForUser(shown->resolvedRecipientUids(), user) ? Shown : AccessDenied;

    // The mark needs an open page and a user in the recipient list; a viewer whom the policy
    // admits without being listed writes none. The flag is set before the call, so a later
    // snapshot or the finished name load does not write again.
    if (state == Shown && !m_readMarkWritten && m_isOpen && user && shown->resolvedRecipientUids().contains(user->id())) {
        m_readMarkWritten = true;
        if (m_dependencies.markRead)
            m_dependencies.markRead(shown->id(), user->id());
        else
            m_dependencies.readService.markRead(shown->id(), user->id());
    }

    QVariantMap texts;
    if (state == Shown) {
        const CompanyAnnouncement &record = *shown;
        // An announcement without sentAt is dated by createdAt.
        texts = {
            {QStringLiteral("id"), record.id()},
            {QStringLiteral("title"), record.title()},
            {QStringLiteral("body"), record.body()},
            {QStringLiteral("senderName"), record.sentByDisplayName()},
            {QStringLiteral("dateText"),
             AnnouncementDisplayFormatter::dateText(record.sentAt() ? record.sentAt() : record.createdAt(), m_languageCode)},
            {QStringLiteral("status"), int(record.status())},
            {QStringLiteral("statusLabelKey"), AnnouncementDisplayFormatter::statusLabelKey(record.status())},
            {QStringLiteral("targetingSummary"),
             AnnouncementDisplayFormatter::targetingSummaryLabel(record.resolvedRecipientCount(), record.targeting())},
            {QStringLiteral("recipientCountText"), QString::number(record.resolvedRecipientCount())},
            {QStringLiteral("deliveredDevicesText"),
             detailCountText(QStringLiteral("announcement_detail_delivered_devices"), record.deliveredDeviceCount())},
            {QStringLiteral("skippedNoTokenCount"), record.skippedNoTokenCount()},
            {QStringLiteral("skippedNoTokenText"),
             detailCountText(QStringLiteral("announcement_detail_skipped_no_token"), record.skippedNoTokenCount())},
            {QStringLiteral("failedDeviceCount"), record.failedDeviceCount()},
            {QStringLiteral("failedDevicesText"),
             detailCountText(QStringLiteral("announcement_detail_failed_devices"), record.failedDeviceCount())},
        };
    }
    // State and texts are both in place before the one signal, because showsDeliveryFigures() and
    // noTokenUserNames() look at m_viewState when they are read again. Any state but Shown
    // publishes an empty map, which removes the earlier texts.
    m_viewState = state;
    m_texts = texts;
    Q_EMIT changed();
}

} // namespace quorvalin
