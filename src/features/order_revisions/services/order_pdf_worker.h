#pragma once

#include <QByteArray>

#include <QCoroTask>

#include <functional>

namespace quorvalin {

// Lays out and serialises an order PDF on a worker thread while the UI thread keeps drawing.
namespace OrderPdfWorker {

// The bytes the build gives; what it throws reaches the awaiting side with its own type.
QCoro::Task<QByteArray> run(std::function<QByteArray()> build);

} // namespace OrderPdfWorker

} // namespace quorvalin
