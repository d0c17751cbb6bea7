// AppPdfViewerController: the engine and the file, from preparing the PDF engine to the opened
// document's layout, or the banner when either fails.
#include "common/widgets/pdf_viewer/app_pdf_viewer_controller.h"

#include "common/widgets/pdf_viewer/app_pdf_viewer_document.h"
#include "common/widgets/pdf_viewer/app_pdf_viewer_engine.h"
#include "common/widgets/pdf_viewer/app_pdf_viewer_size_rules.h"
#include "core/utils/detached_task.h"
#include "platform/errors/attempt.h"

#include <QDebug>
#include <QPdfDocument>

#include <exception>
#include <stdexcept>
#include <variant>

namespace quorvalin {

namespace {

// Rethrowing is how a message is read out of an exception_ptr; anything not derived from
// std::exception gets a fixed text. The pointer must not be null.
QString pdfViewerFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

void AppPdfViewerController::prepareEngine()
{
    DetachedTask::start(prepareEngineNow());
}

QCoro::Task<void> AppPdfViewerController::prepareEngineNow()
{
    // Copied into the coroutine before the first wait: once it resumes the controller may be gone,
    // so the token is checked before any member is touched.
    const std::stop_token stop = m_stop.get_token();
    auto preparing = attempt(AppPdfViewerEngine::prepare());
    const Attempt<void> prepared = co_await preparing;
    if (stop.stop_requested())
        co_return;
    if (prepared.failure) {
        const QString text = pdfViewerFailureText(prepared.failure);
        // C++ failures carry no stack trace: the line ends with an empty one.
        qDebug().noquote() << QStringLiteral("PDF viewer engine failed: %1\n").arg(text);
        m_engineReady = false;
        // Not left empty after a failure, even when the exception carried no message.
        m_engineError = text.isEmpty() ? QStringLiteral("unknown failure") : text;
    } else {
        m_engineReady = true;
        m_engineError.clear();
    }
    Q_EMIT engineChanged();
    loadDocument();
}

// Called when the engine's preparation ends and when the path changes; while the engine is not
// ready it returns at once, so a path set early is opened by the later call.
void AppPdfViewerController::loadDocument()
{
    if (!m_engineReady)
        return;
    if (m_pdfPath.isEmpty()) {
        reportLoadFailure(QStringLiteral("no file path"));
        return;
    }
    std::variant<AppPdfViewerDocument, QString> opening = AppPdfViewerDocument::open(m_pdfPath);
    if (const QString *failure = std::get_if<QString>(&opening)) {
        reportLoadFailure(*failure);
        return;
    }
    AppPdfViewerDocument &opened = std::get<AppPdfViewerDocument>(opening);
    // In place before setLayout signals, so a listener on layoutChanged already finds the
    // document. Only this member is moved out; pageSizes is still read below.
    m_document = std::move(opened.document);
    Q_EMIT documentChanged();
    setLayout(AppPdfViewerLayout::stacked(opened.pageSizes, AppPdfViewerSizeRules::kPageMargin));
}

void AppPdfViewerController::setLayout(std::optional<AppPdfViewerLayout> layout)
{
    // A layout without pages counts as none, so one stored here has at least one page to fit.
    if (layout && layout->pageCount() == 0)
        layout.reset();
    if (layout == m_layout)
        return;
    m_layout = std::move(layout);
    Q_EMIT layoutChanged();
    updateReady();
    Q_EMIT viewChanged();
}

void AppPdfViewerController::reportLoadFailure(const QString &error)
{
    qDebug().noquote() << QStringLiteral("PDF viewer load failed: %1").arg(error);
    setLayout(std::nullopt);
    if (!m_loadFailed) {
        m_loadFailed = true;
        Q_EMIT loadFailedChanged();
    }
}

void AppPdfViewerController::setPdfPath(const QString &path)
{
    if (path == m_pdfPath)
        return;
    m_pdfPath = path;
    // Double-tap sequences still waiting compare their generation when they resume, and so leave
    // the new document alone.
    bumpGeneration();
    stopAnimation();
    m_baseline.reset();
    // Cleared before loadDocument, so a failure of the new path is signalled afresh.
    if (m_loadFailed) {
        m_loadFailed = false;
        Q_EMIT loadFailedChanged();
    }
    // The new document brings its own layout; the old one must not be fitted meanwhile.
    setLayout(std::nullopt);
    // Gives up the controller's share only; a render holding the pointer keeps the old document
    // alive.
    if (m_document) {
        m_document.reset();
        Q_EMIT documentChanged();
    }
    syncFreePanEnabled();
    Q_EMIT pdfPathChanged();
    loadDocument();
    Q_EMIT viewChanged();
}

} // namespace quorvalin
