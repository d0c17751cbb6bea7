#include "features/order_revisions/repositories/local_order_revision_repository.h"

#include "features/order_revisions/models/order_revision_json.h"
#include "platform/cloud/cloud_map.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>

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

std::optional<OrderRevision> readLocalRevisionMember(const std::string &name, const nlohmann::json &value)
{
    if (!value.is_object())
        return std::nullopt;
    try {
        return OrderRevisionJson::fromJson(CloudMap::fromJson(nlohmann::ordered_json(value)));
    } catch (const std::exception &error) {
        // One damaged member must not hide the others; it stays stored as it is.
        qDebug().noquote() << QStringLiteral("Skipped a local order revision that does not read: %1 (%2)")
                                  .arg(QString::fromStdString(name), QString::fromUtf8(error.what()));
        return std::nullopt;
    }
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
    const nlohmann::json stored = parseLocalRevisions(storedText());
    std::map<QString, OrderRevision> revisions;
    for (const auto &[name, value] : stored.items()) {
        if (std::optional<OrderRevision> revision = readLocalRevisionMember(name, value))
            revisions.insert_or_assign(QString::fromStdString(name), std::move(*revision));
    }
    return revisions;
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
    std::vector<OrderRevision> revisions;
    for (const auto &[id, revision] : readAll())
        revisions.push_back(revision);
    co_return scope.pendingOrderIdsOf(revisions);
}

QCoro::Task<OrderRevisionBadgeSets> LocalOrderRevisionRepository::getRevisionBadgeSets(OrderRevisionReadScope scope)
{
    std::vector<OrderRevision> revisions;
    for (const auto &[id, revision] : readAll())
        revisions.push_back(revision);
    co_return scope.badgeSetsOf(revisions);
}

CloudListenerRegistration LocalOrderRevisionRepository::watchRevisionBadgeSets(OrderRevisionReadScope scope, BadgeSetsWatcher onSets,
                                                                               WatchErrorHandler onError)
{
    auto live = std::make_shared<bool>(true);
    // Queued, so the sets arrive after the caller holds its registration, as a cloud watch's do.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, live, scope = std::move(scope), onSets = std::move(onSets), onError = std::move(onError)] {
            if (!*live)
                return;
            *live = false;
            std::optional<OrderRevisionBadgeSets> sets;
            std::exception_ptr failure;
            try {
                std::vector<OrderRevision> revisions;
                for (const auto &[id, revision] : readAll())
                    revisions.push_back(revision);
                sets = scope.badgeSetsOf(revisions);
            } catch (...) {
                failure = std::current_exception();
            }
            if (sets && onSets)
                onSets(*sets);
            else if (failure && onError)
                onError(failure);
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
