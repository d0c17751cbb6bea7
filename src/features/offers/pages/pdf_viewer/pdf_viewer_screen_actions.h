#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

namespace quorvalin {

// The offer PDF viewer's two header actions. Failures are alert snack bars on the viewer while
// it is shown; the viewer stays open.
class PdfViewerScreenActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using OpenOnComputer = std::function<QCoro::Task<void>(QString fileName, QString path)>;

    explicit PdfViewerScreenActions(QObject *parent = nullptr) : QObject(parent) {}

    // Copies the file to Downloads and opens it with the default application.
    Q_INVOKABLE static void openOnComputer(QQuickItem *screen, const QString &fileName, const QString &path);
    // Offers the file to the share sheet, anchored at the pressed button; a failure is told in
    // the document's language.
    Q_INVOKABLE static void share(QQuickItem *button, QQuickItem *screen, const QString &path, const QString &documentLanguage);
    // The share action's tooltip, in the document's language.
    Q_INVOKABLE static QString shareTooltip(const QString &documentLanguage);

    // Replaces the open-on-computer step (tests); an empty function puts the application's back.
    static void setOpenOnComputerForTests(OpenOnComputer open);
};

} // namespace quorvalin
