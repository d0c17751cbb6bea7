#pragma once

#include "common/widgets/app_popup_presentation.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

class RecordAccessSheetSession;

// The record access sheet: shows a session in an adaptive sheet (RecordAccessSheetView.qml),
// and does what the sheet's buttons start, checking after each wait that the sheet is still
// shown.
//   QML: RecordAccessSheet.show(item, { target: "order", recordId, creatorUserId,
//            visibleToUserIds, linkedOfferId }, written => ...)
//   C++: showRecordAccessSheet(config, item) (show_record_access_sheet.h)
class RecordAccessSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kViewUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/record_access/widgets/RecordAccessSheetView.qml");

    explicit RecordAccessSheet(QObject *parent = nullptr) : QObject(parent) {}

    // Shows the session over context's window and takes it over: it goes after the sheet has
    // gone, or with the window. Fails with StateError (the session deleted) when context is not
    // shown by a QML engine.
    static AppPopupPresentation *present(RecordAccessSheetSession *session, QQuickItem *context);
    // Whether the sheet that holds item is still on screen and not ending.
    static bool isShown(const QPointer<QQuickItem> &item);

    // A new session over the registry's member store and the process-wide record access
    // service. onSaved(written) runs after a save while context still exists. Bad config or a
    // context outside a window: a script error, and null.
    Q_INVOKABLE QObject *show(QQuickItem *context, const QVariantMap &config, const QJSValue &onSaved = QJSValue());

    // Save: writes the session's grant list; when the sheet that holds sheet is still shown,
    // closes it with the written list and shows "record_access_saved", or on a failure keeps it
    // with its edits and shows "record_access_save_failed".
    Q_INVOKABLE void save(quorvalin::RecordAccessSheetSession *session, QQuickItem *sheet);
    // Remove: asks first; only a confirmation while the sheet is still shown revokes the id.
    Q_INVOKABLE void confirmRevoke(quorvalin::RecordAccessSheetSession *session, QQuickItem *sheet, const QString &userId,
                                   const QString &memberName);

    static QCoro::Task<void> saveAndClose(QPointer<RecordAccessSheetSession> session, QPointer<QQuickItem> sheet);
    static QCoro::Task<void> confirmAndRevoke(QPointer<RecordAccessSheetSession> session, QPointer<QQuickItem> sheet, QString userId,
                                              QString memberName);
};

} // namespace quorvalin
