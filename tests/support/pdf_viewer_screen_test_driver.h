#pragma once

#include "features/offers/pages/pdf_viewer/pdf_viewer_screen_actions.h"
#include "platform/errors/state_error.h"
#include "platform/share/share_sheet.h"

#include <QObject>
#include <QStringList>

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
    std::shared_ptr<Sheet> m_sheet = std::make_shared<Sheet>();
    std::shared_ptr<ShareSheet> m_previousSheet;
    QStringList m_opened;
};

} // namespace quorvalin::test
