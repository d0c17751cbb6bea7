/*
 * Runs the viewer's open and share actions and turns their failures into alert snack bars. Opening
 * is a detached coroutine: it picks the replaceable step or the local file service, awaits it
 * through attempt and reports a failure if the screen still exists. Sharing is a plain call whose
 * exceptions are caught on the spot. The only state is the replaceable step, shared by the whole
 * process.
 */
#include "features/offers/pages/pdf_viewer/pdf_viewer_screen_actions.h"

#include "common/services/local_pdf_file_service.h"
#include "common/services/no_default_application_exception.h"
#include "common/utils/share_position_origin.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/offers/services/offer_pdf_preparation.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/share/share_sheet.h"

#include <QDebug>
#include <QDir>
#include <QPointer>

#include <exception>
#include <utility>

namespace quorvalin {

namespace {

// Returned by reference so that the setter can assign to it; while it is empty, runOpenOnComputer
// uses openWithLocalFiles.
PdfViewerScreenActions::OpenOnComputer &openOnComputerStep()
{
    static PdfViewerScreenActions::OpenOnComputer step;
    return step;
}

// The strings are taken by value because the coroutine can outlive its caller's arguments.
QCoro::Task<void> openWithLocalFiles(QString fileName, QString path)
{
    auto opening = LocalPdfFileService::instance().openOnComputer(fileName, path);
    co_await opening;
}

// What the snack bar says about a failed open: where the file lies when no program opens PDFs,
// else that it could not be opened.
QString openFailureText(const std::exception_ptr &failure)
{
    // An exception_ptr does not show its type, so it is rethrown here to let the catch clauses
    // tell the cases apart.
    try {
        std::rethrow_exception(failure);
    } catch (const NoDefaultApplicationException &noProgram) {
        return LabelTranslation::translate(QStringLiteral("pdf_open_on_computer_no_app"))
            .replace(QStringLiteral("{path}"), QDir::toNativeSeparators(noProgram.path()));
    } catch (...) {
        // Any other failure has the general text; the debug line already names it.
    }
    return LabelTranslation::translate(QStringLiteral("pdf_open_on_computer_error"));
}

// The QPointer turns null when the screen is destroyed during the await; the failure is then only
// logged.
QCoro::Task<void> runOpenOnComputer(QPointer<QQuickItem> screen, QString fileName, QString path)
{
    // A copy, so that replacing the step while this one is suspended does not destroy the callable
    // in use.
    const PdfViewerScreenActions::OpenOnComputer step = openOnComputerStep() ? openOnComputerStep() : openWithLocalFiles;
    auto opening = attempt(step(std::move(fileName), std::move(path)));
    const Attempt<void> opened = co_await opening;
    if (!opened.failure)
        co_return;
    qDebug().noquote() << QStringLiteral("PDF open on computer failed: ") + failureText(opened.failure);
    if (screen)
        AppSnackBar::instance().show(screen.data(), openFailureText(opened.failure), AppSnackBarType::Alert);
}

} // namespace

void PdfViewerScreenActions::openOnComputer(QQuickItem *screen, const QString &fileName, const QString &path)
{
    // Every failure is told on the screen above; none is left for the error dialog.
    DetachedTask::start(runOpenOnComputer(screen, fileName, path));
}

void PdfViewerScreenActions::share(QQuickItem *button, QQuickItem *screen, const QString &path, const QString &documentLanguage)
{
    // Taken before the share call, so a screen destroyed during it is seen as null in the handler.
    QPointer<QQuickItem> shown = screen;
    try {
        ShareSheet::instance().shareFile(
            ShareSheetRequest{path, QStringLiteral("application/pdf"), sharePositionOriginOf(button), QPointer<QQuickItem>(screen)});
    } catch (const std::exception &error) {
        // Only exceptions thrown during the call itself arrive here. The prefix is in the
        // document's language, but the error's own text is appended as it is.
        if (shown)
            AppSnackBar::instance().show(shown.data(),
                                         OfferPdfPreparation::translateIn(documentLanguage, QStringLiteral("pdf_share_error")) +
                                             QStringLiteral(": ") + QString::fromUtf8(error.what()),
                                         AppSnackBarType::Alert);
    }
}

QString PdfViewerScreenActions::shareTooltip(const QString &documentLanguage)
{
    return OfferPdfPreparation::translateIn(documentLanguage, QStringLiteral("pdf_share_tooltip"));
}

void PdfViewerScreenActions::setOpenOnComputerForTests(OpenOnComputer open)
{
    openOnComputerStep() = std::move(open);
}

} // namespace quorvalin
