#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

// Where generated documents (PDFs, share images) are written and how the user gets them on the
// computer. Generated files live in a private folder of the application (mode 0700, created
// exclusively), never loose in the shared system temporary folder; "open on computer" copies
// the file into Downloads without ever replacing a different file there and opens it with the
// default application through the desktop services (no shell).
class LocalPdfFileService {
public:
    enum class OpenStatus { Opened, Failed, Unavailable };
    struct OpenResult {
        OpenStatus status = OpenStatus::Opened;
        QString message;
    };

    // The platform services the service relies on; tests give their own.
    struct Platform {
        // The application's own folder for temporary files; nothing when the platform has none.
        std::function<std::optional<QString>()> applicationTemporaryDirectory;
        // The user's downloads folder; nothing when there is none.
        std::function<std::optional<QString>()> downloadsDirectory;
        // The system's temporary folder, under which a private folder is made as a fallback.
        std::function<QString()> systemTemporaryDirectory;
        std::function<OpenResult(const QString &path)> openWithDefaultApplication;
        // Whether the desktop names a program for PDF files; nothing when it cannot tell. Asked
        // before opening, since the desktop's opener reports success as soon as it starts.
        std::function<QCoro::Task<std::optional<bool>>()> hasPdfApplication;
    };
    static Platform systemPlatform();

    explicit LocalPdfFileService(Platform platform = systemPlatform());
    static LocalPdfFileService &instance();

    // An existing private folder for generated files. Throws LocalFileException only when no
    // private folder can be made at all.
    QCoro::Task<QString> ensureTemporaryDirectory();

    // Writes a generated file into that folder (a new file created exclusively, then renamed
    // over an earlier one of the same name) and gives its path. fileName must be a plain name.
    QCoro::Task<QString> writeGeneratedFile(const QString &fileName, const QByteArray &content);

    // Copies the generated file into Downloads under fileName (or a numbered name when a
    // different file has that name; the generated file itself when the copy fails) and opens it
    // with the default application. Throws NoDefaultApplicationException (with the path of the
    // file) when no program opens it, LocalFileException when it cannot be opened otherwise.
    QCoro::Task<void> openOnComputer(const QString &fileName, const QString &generatedPath);

private:
    QString ensureDirectoryNow();
    QString resolveAccessiblePath(const QString &fileName, const QString &generatedPath);

    Platform m_platform;
    QString m_fallbackDirectory;
};

} // namespace quorvalin
