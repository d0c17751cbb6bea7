#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace quorvalin {

// The PDF engine's one-time preparation for the process: its cache directory is the
// application's private folder for generated files.
namespace AppPdfViewerEngine {

// Makes sure the private folder exists, takes it as the cache directory when none is set yet and
// marks the engine initialised (once per process). Throws LocalFileException when no private
// folder can be made.
QCoro::Task<void> prepare();
std::optional<QString> cacheDirectory();
bool isInitialized();

} // namespace AppPdfViewerEngine

} // namespace quorvalin
