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

// The whole copy decoded: plain work on plain values, so it runs on any thread. The debug lines
// of members left out and a failure are carried back for the calling thread.
struct LocalRevisionCopy {
    std::map<QString, OrderRevision> revisions;
    QStringList skipped;
    std::exception_ptr failure;
};

LocalRevisionCopy decodeLocalRevisionCopy(const QString &text)
{
    LocalRevisionCopy copy;
    try {
        const nlohmann::json stored = parseLocalRevisions(text);
        for (const auto &[name, value] : stored.items()) {
            QString skipped;
            if (std::optional<OrderRevision> revision = decodeLocalRevisionMember(name, value, &skipped))
                copy.revisions.insert_or_assign(QString::fromStdString(name), std::move(*revision));
            else if (!skipped.isEmpty())
                copy.skipped.append(skipped);
        }
    } catch (...) {
        // Carried back whole: thrown inside the worker it would arrive as QUnhandledException.
        copy.failure = std::current_exception();
    }
    return copy;
}

// The debug lines go out, then the failure is thrown or the revisions handed over.
std::map<QString, OrderRevision> adoptLocalRevisionCopy(LocalRevisionCopy copy)
{
    for (const QString &line : std::as_const(copy.skipped))
        qDebug().noquote() << line;
    if (copy.failure)
        std::rethrow_exception(copy.failure);
    return std::move(copy.revisions);
}

// Up to this much text a worker costs more than it saves (some thirty revisions).
constexpr qsizetype kInlineLocalCopyDecodeLimit = 16 * 1024;

QCoro::Task<std::map<QString, OrderRevision>> decodeLocalRevisionCopyOffUiThread(QString text)
{
    if (text.size() <= kInlineLocalCopyDecodeLimit)
        co_return adoptLocalRevisionCopy(decodeLocalRevisionCopy(text));
    QFuture<LocalRevisionCopy> decoding = QtConcurrent::run([text = std::move(text)] { return decodeLocalRevisionCopy(text); });
    LocalRevisionCopy decoded = co_await decoding;
    co_return adoptLocalRevisionCopy(std::move(decoded));
}

std::vector<OrderRevision> localRevisionValues(const std::map<QString, OrderRevision> &byId)
{
    std::vector<OrderRevision> revisions;
    revisions.reserve(byId.size());
    for (const auto &[id, revision] : byId)
        revisions.push_back(revision);
    return revisions;
}

// The badge sets of the copy's text once, unless the watch ended before they were ready.
QCoro::Task<void> deliverLocalBadgeSets(std::shared_ptr<bool> live, QString text, OrderRevisionReadScope scope,
                                        OrderRevisionRepository::BadgeSetsWatcher onSets,
                                        OrderRevisionRepository::WatchErrorHandler onError)
{
    auto decoding = attempt(decodeLocalRevisionCopyOffUiThread(std::move(text)));
    const Attempt<std::map<QString, OrderRevision>> decoded = co_await decoding;
    if (!*live)
        co_return;
    *live = false;
    std::optional<OrderRevisionBadgeSets> sets;
    std::exception_ptr failure = decoded.failure;
    if (!failure) {
        try {
            sets = scope.badgeSetsOf(localRevisionValues(*decoded.value));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (sets && onSets)
        onSets(*sets);
    else if (failure && onError)
        onError(failure);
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
    return adoptLocalRevisionCopy(decodeLocalRevisionCopy(storedText()));
}

QCoro::Task<std::map<QString, OrderRevision>> LocalOrderRevisionRepository::readAllOffUiThread() const
{
    // The text is read here, before the first wait; nothing after it touches this repository.
    auto decoding = decodeLocalRevisionCopyOffUiThread(storedText());
    std::map<QString, OrderRevision> revisions = co_await decoding;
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
    auto reading = readAllOffUiThread();
    const std::map<QString, OrderRevision> revisions = co_await reading;
    co_return scope.pendingOrderIdsOf(localRevisionValues(revisions));
}

QCoro::Task<OrderRevisionBadgeSets> LocalOrderRevisionRepository::getRevisionBadgeSets(OrderRevisionReadScope scope)
{
    auto reading = readAllOffUiThread();
    const std::map<QString, OrderRevision> revisions = co_await reading;
    co_return scope.badgeSetsOf(localRevisionValues(revisions));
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
