#pragma once

#include "common/widgets/app_popup_presentation.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvalin {

class DiscountRequestCreateSheetSession;

// The two sheets of the discount-request workflow.
//   C++: auto showing = DiscountRequestSheets::showCreate(item, offer, requester, true);
//        const std::optional<DiscountRequest> created = co_await showing;
//        auto asking = DiscountRequestSheets::showReject(item);
//        const std::optional<QString> reason = co_await asking;
// The create sheet is an adaptive sheet; the reject sheet is one too, or the kit dialog when it
// is opened from inside a popup. Both fail with StateError when context is not shown by a QML
// engine.
class DiscountRequestSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kCreateSheetUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/widgets/discount_requests/DiscountRequestCreateSheet.qml");
    inline static const QString kRejectSheetUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/widgets/discount_requests/DiscountRequestRejectSheet.qml");
    inline static const QString kRejectDialogUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/widgets/discount_requests/DiscountRequestRejectBody.qml");

    explicit DiscountRequestSheets(QObject *parent = nullptr) : QObject(parent) {}

    // Completes with the created request, or none when the sheet closed without one.
    static QCoro::Task<std::optional<DiscountRequest>> showCreate(QQuickItem *context, Offer offer, AppUser requester,
                                                                  bool fromExistingOfferDetail = false);
    // Completes with the trimmed rejection reason, or none.
    static QCoro::Task<std::optional<QString>> showReject(QQuickItem *context);

    // Shows the session in the create sheet and takes it over.
    static AppPopupPresentation *presentCreate(DiscountRequestCreateSheetSession *session, QQuickItem *context);
    static AppPopupPresentation *presentReject(QQuickItem *context);
    // Whether the sheet that holds item is still on screen and not ending.
    static bool isShown(const QPointer<QQuickItem> &item);

    // The reject sheet for QML callers; null (and a script error) outside a window.
    Q_INVOKABLE QObject *showRejectSheet(QQuickItem *context);
    // Send: creates the request; while the sheet is still shown, closes it with the request, or
    // on a failure keeps it with its input and says "discount_request_create_failed".
    Q_INVOKABLE void submitCreate(quorvalin::DiscountRequestCreateSheetSession *session, QQuickItem *sheet);

    static QCoro::Task<void> submitAndClose(QPointer<DiscountRequestCreateSheetSession> session, QPointer<QQuickItem> sheet);
};

} // namespace quorvalin
