#pragma once

#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_write_batch.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin::test {

// Passes everything on to the inner database and records the queries and listens ("<field> <op>"
// of each filter, or "all", then " by <field>" when ordered), the commits and the last path
// segment of each written document, and keeps each live query's error listener (a test fails a
// listener by calling it). While holding, the snapshots of live queries whose first
// filter is on heldField wait (the newest one) until the test releases them.
class RecordingCloudDatabase final : public CloudDatabase {
public:
    explicit RecordingCloudDatabase(std::shared_ptr<CloudDatabase> inner) : m_inner(std::move(inner)) {}

    QCoro::Task<CloudDocumentSnapshot> get(QString path, CloudSource source) override { return m_inner->get(path, source); }
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource source) override
    {
        queries.append(describe(query));
        return m_inner->query(query, source);
    }
    QCoro::Task<void> commit(CloudWriteBatch batch) override
    {
        ++commits;
        for (const CloudWrite &write : batch.writes())
            writes.append(write.path.section(QLatin1Char('/'), -1));
        return m_inner->commit(std::move(batch));
    }
    QCoro::Task<void> runTransaction(TransactionBody body) override { return m_inner->runTransaction(std::move(body)); }
    CloudListenerRegistration listen(const QString &path, DocumentListener onSnapshot, ErrorListener onError) override
    {
        return m_inner->listen(path, std::move(onSnapshot), std::move(onError));
    }
    CloudListenerRegistration listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError) override
    {
        listens.append(describe(query));
        errorListeners.push_back(onError);
        const bool held = !heldField.isEmpty() && !query.filters().empty() && query.filters().front().field == heldField;
        if (!held)
            return m_inner->listen(query, std::move(onSnapshot), std::move(onError));
        auto state = m_held;
        state->deliver = std::move(onSnapshot);
        return m_inner->listen(
            query,
            [state](const CloudQuerySnapshot &snapshot) {
                if (state->holding)
                    state->waiting = snapshot;
                else
                    state->deliver(snapshot);
            },
            std::move(onError));
    }
    QCoro::Task<void> probeReachability() override { return m_inner->probeReachability(); }
    QCoro::Task<CloudMap> call(QString name, CloudMap data) override { return m_inner->call(name, data); }

    void release()
    {
        m_held->holding = false;
        if (m_held->waiting) {
            const CloudQuerySnapshot snapshot = *m_held->waiting;
            m_held->waiting.reset();
            m_held->deliver(snapshot);
        }
    }
    bool hasWaiting() const { return bool(m_held->waiting); }

    static QString describe(const CloudQuery &query)
    {
        QStringList parts;
        for (const CloudQuery::Filter &filter : query.filters())
            parts.append(filter.field + QLatin1Char(' ') + CloudQuery::operatorText(filter.op));
        QString text = parts.isEmpty() ? QStringLiteral("all") : parts.join(QLatin1Char(','));
        if (!query.orders().empty())
            text += QStringLiteral(" by ") + query.orders().front().field;
        return text;
    }

    QString heldField;
    QStringList queries;
    QStringList listens;
    QStringList writes;
    int commits = 0;
    std::vector<ErrorListener> errorListeners;

private:
    struct Held {
        bool holding = true;
        std::optional<CloudQuerySnapshot> waiting;
        QueryListener deliver;
    };
    std::shared_ptr<CloudDatabase> m_inner;
    std::shared_ptr<Held> m_held = std::make_shared<Held>();
};

} // namespace quorvalin::test
