#pragma once

#include "common/widgets/app_popup_presentation.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

// The profile photo's action sheet (an adaptive sheet): choose, remove (only with a photo),
// cancel. It ends with "choose", "remove", or nothing when cancelled or dismissed.
//   QML: ProfilePhotoActionSheet.show(item, hasPhoto, answer => ...)
class ProfilePhotoActionSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kBodyUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/features/auth/widgets/ProfilePhotoActionSheetBody.qml");
    inline static const QString kChoose = QStringLiteral("choose");
    inline static const QString kRemove = QStringLiteral("remove");

    explicit ProfilePhotoActionSheet(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QObject *show(QQuickItem *context, bool hasPhoto, const QJSValue &onFinished = QJSValue());

    // Fails with StateError when context is not shown by a QML engine.
    static AppPopupPresentation *present(QQuickItem *context, bool hasPhoto, const QJSValue &onFinished = QJSValue());
    // The answer as the sheet gives it: kChoose or kRemove; anything else is nothing.
    static std::optional<QString> answerOf(const QVariant &result);
};

// Opens the sheet over context and completes with its answer.
QCoro::Task<std::optional<QString>> showProfilePhotoActionSheet(QQuickItem *context, bool hasPhoto);

} // namespace quorvalin
