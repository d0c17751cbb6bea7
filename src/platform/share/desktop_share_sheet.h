#pragma once

#include "platform/share/share_sheet.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace quorvalin {

// The desktop's share sheet: a "save a copy" file dialog over the asking view's window; once a
// copy is saved it opens with the default application. Without a view to host the dialog the
// file itself is opened.
class DesktopShareSheet final : public ShareSheet {
public:
    // Opens a file with the default application; the desktop services unless a test gives another.
    using OpenFile = std::function<bool(const QString &path)>;

    DesktopShareSheet();
    explicit DesktopShareSheet(OpenFile openFile);

    void shareFile(const ShareSheetRequest &request) override;

    // Copies source to target (replacing it, as the dialog has asked); an error text or empty.
    static QString saveCopy(const QString &source, const QString &target);

private:
    OpenFile m_openFile;
};

// Follows one open save dialog: saves the copy and opens it when accepted, and ends the dialog
// with itself either way.
class DesktopShareSaveDialogWatcher : public QObject {
    Q_OBJECT

public:
    DesktopShareSaveDialogWatcher(QObject *dialog, QString source, DesktopShareSheet::OpenFile openFile);

public Q_SLOTS:
    void saveAndOpen();
    void finish();

private:
    QPointer<QObject> m_dialog;
    QString m_source;
    DesktopShareSheet::OpenFile m_openFile;
};

} // namespace quorvalin
