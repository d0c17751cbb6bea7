#pragma once

#include "common/services/local_pdf_file_service.h"
#include "features/offers/pages/pdf_viewer/pdf_viewer_screen_actions.h"
#include "platform/errors/state_error.h"
#include "platform/share/share_sheet.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace quorvalin::test {

// The offer PDF viewer's actions over recorded stand-ins: QuorvalinTest.PdfViewerScreenTestDriver.
class PdfViewerScreenTestDriver : public QObject {
    Q_OBJECT

public:
    // Records each share; a share fails with the given text when it is not empty.
    class Sheet final : public ShareSheet {
    public:
        void shareFile(const ShareSheetRequest &request) override
        {
            if (!failure.isEmpty())
                throw std::runtime_error(failure.toStdString());
            shares.append(request.filePath + QLatin1Char('|') + request.mimeType);
        }
        QStringList shares;
        QString failure;
    };

    // Every open on computer is recorded; with failOpen each fails.
    Q_INVOKABLE void reset(bool failOpen, const QString &shareFailure)
    {
        m_opened.clear();
        m_sheet->shares.clear();
        m_sheet->failure = shareFailure;
        if (!m_previousSheet)
            m_previousSheet = ShareSheet::setInstance(m_sheet);
        PdfViewerScreenActions::setOpenOnComputerForTests([this, failOpen](QString fileName, QString path) -> QCoro::Task<void> {
            m_opened.append(fileName + QLatin1Char('|') + path);
            if (failOpen)
                throw StateError(QStringLiteral("no default application"));
            co_return;
        });
    }
    // Opens through the file service over a stand-in platform in a private folder, whose desktop
    // opener answers as QDesktopServices::openUrl does without a program for PDFs.
    Q_INVOKABLE void openWithoutPdfProgram()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        const QString root = m_folder->path();
        LocalPdfFileService::Platform platform;
        platform.applicationTemporaryDirectory = [root]() -> std::optional<QString> { return root + QStringLiteral("/generated"); };
        platform.downloadsDirectory = [root]() -> std::optional<QString> { return root + QStringLiteral("/Downloads"); };
        platform.systemTemporaryDirectory = [root] { return root; };
        platform.openWithDefaultApplication = [this](const QString &path) -> LocalPdfFileService::OpenResult {
            m_opened.append(path);
            return {LocalPdfFileService::OpenStatus::Failed, QStringLiteral("no application could open ") + path};
        };
        m_service = std::make_shared<LocalPdfFileService>(std::move(platform));
        PdfViewerScreenActions::setOpenOnComputerForTests(
            [service = m_service](QString fileName, QString path) { return openWithService(service, std::move(fileName), std::move(path)); });
    }
    // The Downloads folder of openWithoutPdfProgram.
    Q_INVOKABLE QString downloadsPath() const { return m_folder ? m_folder->path() + QStringLiteral("/Downloads") : QString(); }
    Q_INVOKABLE void restore()
    {
        PdfViewerScreenActions::setOpenOnComputerForTests({});
        if (m_previousSheet)
            ShareSheet::setInstance(m_previousSheet);
        m_previousSheet.reset();
    }
    // "fileName|path" per open, "path|type" per share.
    Q_INVOKABLE QStringList opened() const { return m_opened; }
    Q_INVOKABLE QStringList shared() const { return m_sheet->shares; }

private:
    static QCoro::Task<void> openWithService(std::shared_ptr<LocalPdfFileService> service, QString fileName, QString path)
    {
        auto opening = service->openOnComputer(fileName, path);
        co_await opening;
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::shared_ptr<LocalPdfFileService> m_service;
    std::shared_ptr<Sheet> m_sheet = std::make_shared<Sheet>();
    std::shared_ptr<ShareSheet> m_previousSheet;
    QStringList m_opened;
};

} // namespace quorvalin::test
