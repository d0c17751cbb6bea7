/*
 * Shares a file on the desktop by offering to save a copy and then opening that copy. shareFile()
 * builds a QML save dialog at run time, fills in its properties and returns once it is open; the
 * rest happens in a DesktopShareSaveDialogWatcher when the dialog is accepted or rejected. If
 * there is no engine, no window or no dialog, the original file is opened directly instead.
 * Failures are only logged, since the caller gets no result.
 */
#include "platform/share/desktop_share_sheet.h"

#include "platform/files/atomic_file_writer.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>

namespace quorvalin {

namespace {

QString defaultSaveFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::homePath() : pictures;
}

// The save dialog offers the shared file's own kind.
QString saveFilterFor(const QString &mimeType)
{
    if (mimeType == QLatin1String("application/pdf"))
        return QStringLiteral("PDF (*.pdf)");
    return QStringLiteral("JPEG (*.jpg *.jpeg)");
}

void openWithDefaultFileApplication(const DesktopShareSheet::OpenFile &openFile, const QString &path)
{
    if (!openFile(path))
        qDebug().noquote() << "DesktopShareSheet: no application could open" << path;
}

} // namespace

DesktopShareSheet::DesktopShareSheet()
    : DesktopShareSheet([](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
}

DesktopShareSheet::DesktopShareSheet(OpenFile openFile) : m_openFile(std::move(openFile)) {}

QString DesktopShareSheet::saveCopy(const QString &source, const QString &target)
{
    // The whole source is read before the target is written. The writer's result is passed on as
    // it is, and saveAndOpen() takes an empty text as success.
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + source + QStringLiteral(": ") + input.errorString();
    return AtomicFileWriter::write(target, input.readAll());
}

void DesktopShareSheet::shareFile(const ShareSheetRequest &request)
{
    // The context is a QPointer, so it is null when the asking view has already been destroyed.
    QQuickItem *context = request.context.data();
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !context->window()) {
        openWithDefaultFileApplication(m_openFile, request.filePath);
        return;
    }

    QQmlComponent component(engine);
    component.setData("import QtQuick\nimport QtQuick.Dialogs\n"
                      "FileDialog { objectName: \"desktopShareSaveDialog\"; fileMode: FileDialog.SaveFile }",
                      QUrl(QStringLiteral("qrc:/qt/qml/Quorvalin/platform/share/DesktopShareSaveDialog.qml")));
    QObject *dialog = component.create(engine->rootContext());
    if (!dialog) {
        qDebug().noquote() << "DesktopShareSheet: the save dialog failed to load:" << component.errorString();
        openWithDefaultFileApplication(m_openFile, request.filePath);
        return;
    }
    // The script engine's garbage collector must not delete the dialog while it is open. Its
    // parent is the QML engine, so it cannot outlive that engine even if the user never answers.
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setParent(engine);
    const QString folder = defaultSaveFolder();
    dialog->setProperty("nameFilters", QStringList{saveFilterFor(request.mimeType)});
    dialog->setProperty("parentWindow", QVariant::fromValue<QWindow *>(context->window()));
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
    // The dialog proposes the file's own name in the start folder: a shared /tmp/a.jpg is offered
    // as a.jpg in the pictures folder.
    dialog->setProperty("selectedFile",
                        QUrl::fromLocalFile(folder + QLatin1Char('/') + QFileInfo(request.filePath).fileName()));
    // The watcher keeps its own path and opener, because the request may be gone by the time the
    // user answers. As a child of the dialog it is deleted together with it.
    auto *watcher = new DesktopShareSaveDialogWatcher(dialog, request.filePath, m_openFile);
    // The dialog is known here only as a QObject, so its signals have to be connected by name.
    QObject::connect(dialog, SIGNAL(accepted()), watcher, SLOT(saveAndOpen()));
    QObject::connect(dialog, SIGNAL(rejected()), watcher, SLOT(finish()));
    QMetaObject::invokeMethod(dialog, "open");
}

DesktopShareSaveDialogWatcher::DesktopShareSaveDialogWatcher(QObject *dialog, QString source, DesktopShareSheet::OpenFile openFile)
    : QObject(dialog), m_dialog(dialog), m_source(std::move(source)), m_openFile(std::move(openFile))
{
}

void DesktopShareSaveDialogWatcher::saveAndOpen()
{
    // toLocalFile() gives an empty text for an address that is not a local file, and then nothing
    // is saved.
    const QString target = m_dialog ? m_dialog->property("selectedFile").toUrl().toLocalFile() : QString();
    if (!target.isEmpty()) {
        const QString error = DesktopShareSheet::saveCopy(m_source, target);
        if (error.isEmpty())
            openWithDefaultFileApplication(m_openFile, target);
        else
            qDebug().noquote() << "DesktopShareSheet: the copy was not saved:" << error;
    }
    finish();
}

void DesktopShareSaveDialogWatcher::finish()
{
    // Deletion is deferred because this runs inside a signal of the dialog, which also owns this
    // watcher.
    if (m_dialog)
        m_dialog->deleteLater();
}

} // namespace quorvalin
