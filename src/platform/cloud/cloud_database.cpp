/*
 * Supplies the parts of the database interface that need no backend of their own: two default
 * answers that a backend may override, and write helpers that build batches and pass them to the
 * virtual commit. A failed commit reaches whoever awaits the helper.
 */
#include "platform/cloud/cloud_database.h"

#include <algorithm>
#include <cstddef>

namespace quorvalin {

QCoro::Task<void> CloudDatabase::enableNetwork()
{
    co_return;
}

QCoro::Task<std::vector<QString>> CloudDatabase::documentPathsUnder(QString)
{
    throw CloudException::permissionDenied(QStringLiteral("listing a document tree needs administrator rights"));
    // Never reached, but it makes this function a coroutine, so the exception is stored in the
    // task and thrown at the co_await, not at the call.
    co_return std::vector<QString>{};
}

QCoro::Task<void> CloudDatabase::removeDocuments(std::vector<QString> documentPaths)
{
    const std::size_t total = documentPaths.size();
    // Each commit is awaited before the next batch is built, so a failure stops the rest. With
    // kMaxWrites + 1 paths the second batch holds one; an empty list commits nothing.
    for (std::size_t first = 0; first < total; first += CloudWriteBatch::kMaxWrites) {
        CloudWriteBatch batch;
        const std::size_t end = std::min(total, first + std::size_t(CloudWriteBatch::kMaxWrites));
        for (std::size_t index = first; index < end; ++index)
            batch.remove(documentPaths[index]);
        auto committing = commit(std::move(batch));
        co_await committing;
    }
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
