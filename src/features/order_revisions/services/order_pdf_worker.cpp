/*
 * Runs a build function on QtConcurrent's thread pool and resumes the awaiting coroutine with its
 * bytes. A thrown exception travels as data: the worker stores it in the result, and run() throws
 * it again after the await.
 */
#include "features/order_revisions/services/order_pdf_worker.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <exception>
#include <utility>

namespace quorvalin {

namespace {

// The exception crosses the thread as it is: QtConcurrent would wrap it in QUnhandledException.
struct OrderPdfWorkerResult {
    QByteArray bytes;
    std::exception_ptr failure;
};

QFuture<OrderPdfWorkerResult> orderPdfStartWorker(std::function<QByteArray()> build)
{
    // The worker owns the build function, but whatever that function captured by reference must
    // live until it ends.
    return QtConcurrent::run([build = std::move(build)]() {
        OrderPdfWorkerResult result;
        try {
            result.bytes = build();
        } catch (...) {
            result.failure = std::current_exception();
        }
        return result;
    });
}

} // namespace

QCoro::Task<QByteArray> OrderPdfWorker::run(std::function<QByteArray()> build)
{
    auto building = orderPdfStartWorker(std::move(build));
    const OrderPdfWorkerResult built = co_await building;
    // Checked first, because the bytes are empty when the build threw.
    if (built.failure)
        std::rethrow_exception(built.failure);
    co_return built.bytes;
}

} // namespace quorvalin
