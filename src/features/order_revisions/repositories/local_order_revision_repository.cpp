#include "features/order_revisions/repositories/local_order_revision_repository.h"

#include "core/utils/detached_task.h"
#include "features/order_revisions/models/order_revision_json.h"
#include "platform/cloud/cloud_map.h"
#include "platform/errors/attempt.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFuture>
#include <QMetaObject>
#include <QStringList>
#include <QtConcurrent>

#include <QCoroFuture>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace quorvalin {

namespace {

// The stored object; missing or empty text and JSON of another kind are no revisions. Text that
// is not JSON fails: overwriting it would lose whatever it holds. The members go into a sorted
// map: an ordered one looks every new key up one by one, which at thousands of revisions costs
// more than all the rest of a read.
nlohmann::json parseLocalRevisions(const QString &text)
{
    if (text.isEmpty())
        return nlohmann::json::object();
    nlohmann::json json = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded())
        throw FormatError(QStringLiteral("The local order revisions under \"order_revisions_v1\" are not JSON."));
    if (!json.is_object())
        return nlohmann::json::object();
    return json;
}

// A member's revision, or none with the debug line that names why it was left out.
std::optional<OrderRevision> decodeLocalRevisionMember(const std::string &name, const nlohmann::json &value, QString *skipped)
{
    if (!value.is_object())
        return std::nullopt;
    try {
        return OrderRevisionJson::fromJson(CloudMap::fromJson(nlohmann::ordered_json(value)));
    } catch (const std::exception &error) {
        // One damaged member must not hide the others; it stays stored as it is.
        *skipped = QStringLiteral("Skipped a local order revision that does not read: %1 (%2)")
                       .arg(QString::fromStdString(name), QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

std::optional<OrderRevision> readLocalRevisionMember(const std::string &name, const nlohmann::json &value)
{
    QString skipped;
    std::optional<OrderRevision> revision = decodeLocalRevisionMember(name, value, &skipped);
    if (!skipped.isEmpty())
        qDebug().noquote() << skipped;
    return revision;
}

// The whole copy decoded and put to one use: plain work on plain values, so it runs on any
// thread. The debug lines of members left out and a failure are carried back for the calling
// thread. The revisions end where they are used: destroying ten thousand of them takes longer
// than a UI frame.
template <typename Result> struct LocalRevisionUse {
    std::optional<Result> value;
    QStringList skipped;
    std::exception_ptr failure;
};

using LocalRevisionsById = std::map<QString, OrderRevision>;
template <typename Result> using LocalRevisionsUser = std::function<Result(LocalRevisionsById &&)>;

template <typename Result> LocalRevisionUse<Result> useLocalRevisionCopy(const QString &text, const LocalRevisionsUser<Result> &use)
{
    LocalRevisionUse<Result> used;
    try {
        LocalRevisionsById revisions;
        const nlohmann::json stored = parseLocalRevisions(text);
        for (const auto &[name, value] : stored.items()) {
            QString skipped;
            if (std::optional<OrderRevision> revision = decodeLocalRevisionMember(name, value, &skipped))
                revisions.insert_or_assign(QString::fromStdString(name), std::move(*revision));
            else if (!skipped.isEmpty())
                used.skipped.append(skipped);
        }
        used.value = use(std::move(revisions));
    } catch (...) {
        // Carried back whole: thrown inside the worker it would arrive as QUnhandledException.
        used.failure = std::current_exception();
    }
    return used;
}

// The debug lines go out, then the failure is thrown or the result handed over.
template <typename Result> Result adoptLocalRevisionUse(LocalRevisionUse<Result> used)
{
    for (const QString &line : std::as_const(used.skipped))
        qDebug().noquote() << line;
    if (used.failure)
        std::rethrow_exception(used.failure);
    return std::move(*used.value);
}

// Up to this much text a worker costs more than it saves (some thirty revisions).
constexpr qsizetype kInlineLocalCopyDecodeLimit = 16 * 1024;

template <typename Result> QCoro::Task<Result> useLocalRevisionsOffUiThread(QString text, LocalRevisionsUser<Result> use)
{
    if (text.size() <= kInlineLocalCopyDecodeLimit)
        co_return adoptLocalRevisionUse(useLocalRevisionCopy<Result>(text, use));
    // Held by pointer: a future hands out copies of its result.
    QFuture<std::shared_ptr<LocalRevisionUse<Result>>> working = QtConcurrent::run([text = std::move(text), use = std::move(use)] {
        return std::make_shared<LocalRevisionUse<Result>>(useLocalRevisionCopy<Result>(text, use));
    });
    const std::shared_ptr<LocalRevisionUse<Result>> used = co_await working;
    co_return adoptLocalRevisionUse(std::move(*used));
}

LocalRevisionsById allLocalRevisions(LocalRevisionsById &&revisions)
{
    return std::move(revisions);
}

std::vector<OrderRevision> localRevisionsInIdOrder(LocalRevisionsById &&byId)
{
    std::vector<OrderRevision> revisions;
    revisions.reserve(byId.size());
    for (auto &[id, revision] : byId)
        revisions.push_back(std::move(revision));
    return revisions;
}

LocalRevisionsUser<OrderRevisionBadgeSets> localBadgeSetsIn(OrderRevisionReadScope scope)
{
    return [scope = std::move(scope)](LocalRevisionsById &&byId) { return scope.badgeSetsOf(localRevisionsInIdOrder(std::move(byId))); };
}

// The badge sets of the copy's text once, unless the watch ended before they were ready.
QCoro::Task<void> deliverLocalBadgeSets(std::shared_ptr<bool> live, QString text, OrderRevisionReadScope scope,
                                        OrderRevisionRepository::BadgeSetsWatcher onSets,
                                        OrderRevisionRepository::WatchErrorHandler onError)
{
    auto reading = attempt(useLocalRevisionsOffUiThread(std::move(text), localBadgeSetsIn(std::move(scope))));
    const Attempt<OrderRevisionBadgeSets> sets = co_await reading;
    if (!*live)
        co_return;
    *live = false;
    if (!sets.failure && onSets)
        onSets(*sets.value);
    else if (sets.failure && onError)
        onError(sets.failure);
}

std::string localRevisionText(const OrderRevision &revision)
{
    return OrderRevisionJson::toJson(revision).toJson().dump();
}

bool localRevisionNumberBefore(const OrderRevision &a, const OrderRevision &b)
{
    return a.revisionNumber() < b.revisionNumber();
}

} // namespace

LocalOrderRevisionRepository::LocalOrderRevisionRepository() : LocalOrderRevisionRepository(nullptr, {}) {}

LocalOrderRevisionRepository::LocalOrderRevisionRepository(PreferenceStore *preferences, CompanyBoundPreference::CompanyResolver company)
    : m_preferences(preferences), m_company(std::move(company))
{
}

PreferenceStore &LocalOrderRevisionRepository::preferences() const
{
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

QString LocalOrderRevisionRepository::storedText() const
{
    PreferenceStore &store = preferences();
    const std::optional<QString> company = m_company ? m_company() : CompanyBoundPreference::activeCompany();
    if (CompanyBoundPreference::claim(store, kPreferenceKey, kCompanyKey, company))
        qDebug().noquote() << "Cleared the order revisions saved locally for another company";
    return store.getString(kPreferenceKey).value_or(QString());
}

std::map<QString, OrderRevision> LocalOrderRevisionRepository::readAll() const
{
    return adoptLocalRevisionUse(useLocalRevisionCopy<LocalRevisionsById>(storedText(), &allLocalRevisions));
}

QCoro::Task<std::map<QString, OrderRevision>> LocalOrderRevisionRepository::readAllOffUiThread() const
{
    // The text is read here, before the first wait; nothing after it touches this repository.
    auto reading = useLocalRevisionsOffUiThread<LocalRevisionsById>(storedText(), &allLocalRevisions);
    LocalRevisionsById revisions = co_await reading;
    co_return revisions;
}

std::vector<OrderRevision> LocalOrderRevisionRepository::readByOrderId(const QString &orderId) const
{
    const nlohmann::json stored = parseLocalRevisions(storedText());
    const std::string wanted = orderId.toStdString();
    std::vector<OrderRevision> revisions;
    for (const auto &[name, value] : stored.items()) {
        // Only the order's members are read; a damaged one of another order stays unnamed here.
        const auto member = value.is_object() ? value.find("orderId") : value.end();
        if (member == value.end() || !member->is_string() || member->get_ref<const std::string &>() != wanted)
            continue;
        if (std::optional<OrderRevision> revision = readLocalRevisionMember(name, value); revision && revision->orderId() == orderId)
            revisions.push_back(std::move(*revision));
    }
    std::stable_sort(revisions.begin(), revisions.end(), &localRevisionNumberBefore);
    return revisions;
}

void LocalOrderRevisionRepository::storeNow(const std::vector<OrderRevision> &revisions) const
{
    const nlohmann::json stored = parseLocalRevisions(storedText());
    // Each member's text by id. Readable members are written afresh in today's form (each map in
    // its key order); unreadable ones are kept as they were.
    std::map<std::string, std::string> members;
    for (const auto &[name, value] : stored.items()) {
        if (const std::optional<OrderRevision> revision = readLocalRevisionMember(name, value))
            members.insert_or_assign(name, localRevisionText(*revision));
        else if (value.is_object())
            members.insert_or_assign(name, value.dump());
    }
    for (const OrderRevision &revision : revisions)
        members.insert_or_assign(revision.id().toStdString(), localRevisionText(revision));
    std::string text = "{";
    for (const auto &[name, member] : members) {
        if (text.size() > 1)
            text += ',';
        text += nlohmann::json(name).dump() + ':' + member;
    }
    text += '}';
    preferences().setString(kPreferenceKey, QString::fromStdString(text));
}

std::optional<OrderRevision> LocalOrderRevisionRepository::readById(const QString &revisionId) const
{
    const nlohmann::json stored = parseLocalRevisions(storedText());
    const auto member = stored.find(revisionId.toStdString());
    if (member == stored.end())
        return std::nullopt;
    return readLocalRevisionMember(member.key(), member.value());
}

QCoro::Task<std::optional<OrderRevision>> LocalOrderRevisionRepository::getRevisionById(QString revisionId)
{
    co_return readById(revisionId);
}

QCoro::Task<std::vector<OrderRevision>> LocalOrderRevisionRepository::getRevisionsByOrderId(QString orderId)
{
    co_return readByOrderId(orderId);
}

QCoro::Task<std::optional<OrderRevision>> LocalOrderRevisionRepository::getPendingRevisionByOrderId(QString orderId)
{
    const std::vector<OrderRevision> revisions = readByOrderId(orderId);
    for (auto it = revisions.rbegin(); it != revisions.rend(); ++it) {
        if (isPendingRevisionStatus(it->status())) {
            const OrderRevision pending = *it;
            co_return pending;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<QSet<QString>> LocalOrderRevisionRepository::getPendingRevisionOrderIds(OrderRevisionReadScope scope)
{
    auto reading = useLocalRevisionsOffUiThread<QSet<QString>>(storedText(), [scope = std::move(scope)](LocalRevisionsById &&byId) {
        return scope.pendingOrderIdsOf(localRevisionsInIdOrder(std::move(byId)));
    });
    const QSet<QString> pending = co_await reading;
    co_return pending;
}

QCoro::Task<OrderRevisionBadgeSets> LocalOrderRevisionRepository::getRevisionBadgeSets(OrderRevisionReadScope scope)
{
    auto reading = useLocalRevisionsOffUiThread(storedText(), localBadgeSetsIn(std::move(scope)));
    const OrderRevisionBadgeSets sets = co_await reading;
    co_return sets;
}

CloudListenerRegistration LocalOrderRevisionRepository::watchRevisionBadgeSets(OrderRevisionReadScope scope, BadgeSetsWatcher onSets,
                                                                               WatchErrorHandler onError)
{
    auto live = std::make_shared<bool>(true);
    // Queued, so the sets arrive after the caller holds its registration, as a cloud watch's do.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, live, scope = std::move(scope), onSets = std::move(onSets), onError = std::move(onError)]() mutable {
            if (!*live)
                return;
            QString text;
            try {
                text = storedText();
            } catch (...) {
                *live = false;
                if (onError)
                    onError(std::current_exception());
                return;
            }
            DetachedTask::start(deliverLocalBadgeSets(live, std::move(text), std::move(scope), std::move(onSets), std::move(onError)));
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([live] { *live = false; });
}

QCoro::Task<int> LocalOrderRevisionRepository::allocateNextRevisionNumber(QString orderId)
{
    const std::vector<OrderRevision> revisions = readByOrderId(orderId);
    co_return revisions.empty() ? 1 : revisions.back().revisionNumber() + 1;
}

QCoro::Task<void> LocalOrderRevisionRepository::saveRevision(OrderRevision revision)
{
    storeNow({revision});
    co_return;
}

QCoro::Task<void> LocalOrderRevisionRepository::updateOperationalCostInclVat(QString revisionId, double amount)
{
    if (const std::optional<OrderRevision> found = readById(revisionId))
        storeNow({found->copyWith({.operationalCostInclVat = amount})});
    co_return;
}

} // namespace quorvalin
