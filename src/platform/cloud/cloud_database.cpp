#include "platform/cloud/cloud_database.h"

namespace quorvalin {

QCoro::Task<void> CloudDatabase::set(QString documentPath, CloudMap data)
{
    CloudWriteBatch batch;
    batch.set(documentPath, data);
    co_await commit(batch);
}

QCoro::Task<void> CloudDatabase::merge(QString documentPath, CloudMap data)
{
    CloudWriteBatch batch;
    batch.merge(documentPath, data);
    co_await commit(batch);
}

QCoro::Task<void> CloudDatabase::update(QString documentPath, std::vector<std::pair<QString, CloudValue>> fields)
{
    CloudWriteBatch batch;
    batch.update(documentPath, std::move(fields));
    co_await commit(batch);
}

QCoro::Task<void> CloudDatabase::remove(QString documentPath)
{
    CloudWriteBatch batch;
    batch.remove(documentPath);
    co_await commit(batch);
}

} // namespace quorvalin
