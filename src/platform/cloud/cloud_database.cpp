#include "platform/cloud/cloud_database.h"

namespace quorvalin {

QCoro::Task<void> CloudDatabase::enableNetwork()
{
    co_return;
}

QCoro::Task<void> CloudDatabase::set(QString documentPath, CloudMap data)
{
    CloudWriteBatch batch;
    batch.set(documentPath, data);
    auto committing = commit(std::move(batch));
    co_await committing;
}

QCoro::Task<void> CloudDatabase::merge(QString documentPath, CloudMap data)
{
    CloudWriteBatch batch;
    batch.merge(documentPath, data);
    auto committing = commit(std::move(batch));
    co_await committing;
}

QCoro::Task<void> CloudDatabase::update(QString documentPath, std::vector<std::pair<QString, CloudValue>> fields)
{
    CloudWriteBatch batch;
    batch.update(documentPath, std::move(fields));
    auto committing = commit(std::move(batch));
    co_await committing;
}

QCoro::Task<void> CloudDatabase::remove(QString documentPath)
{
    CloudWriteBatch batch;
    batch.remove(documentPath);
    auto committing = commit(std::move(batch));
    co_await committing;
}

} // namespace quorvalin
