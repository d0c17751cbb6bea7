/*
 * Prepares the engine state shared by the whole process, whose cache directory is set once and
 * kept by later preparations.
 */
#include "common/widgets/pdf_viewer/app_pdf_viewer_engine.h"

#include "common/services/local_pdf_file_service.h"

namespace quorvalin::AppPdfViewerEngine {

namespace {

struct PdfEngineState {
    std::optional<QString> cacheDirectory;
    bool initialized = false;
};

PdfEngineState &pdfEngineState()
{
    static PdfEngineState state;
    return state;
}

} // namespace

QCoro::Task<void> prepare()
{
    auto ensuring = LocalPdfFileService::instance().ensureTemporaryDirectory();
    // If this throws, the state below stays as it was, so a later call can try again.
    const QString directory = co_await ensuring;
    PdfEngineState &state = pdfEngineState();
    if (!state.cacheDirectory)
        state.cacheDirectory = directory;
    state.initialized = true;
}

std::optional<QString> cacheDirectory()
{
    return pdfEngineState().cacheDirectory;
}

bool isInitialized()
{
    return pdfEngineState().initialized;
}

} // namespace quorvalin::AppPdfViewerEngine
