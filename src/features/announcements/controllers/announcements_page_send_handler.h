#pragma once

#include "features/announcements/models/company_announcement.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QQuickItem;

namespace quorvalin {

class AnnouncementComposeController;
class AppUser;

// The send button's sequence: estimate, confirmation, send, and the outcome as a snack bar.
namespace AnnouncementsPageSendHandler {

// How the sequence asks and tells; empty members show the real sheet and snack bar.
struct Presenter {
    std::function<QCoro::Task<bool>(QQuickItem *context, int count)> confirm = {};
    // The translated text and whether it is an alert.
    std::function<void(QQuickItem *context, const QString &text, bool alert)> showMessage = {};
};

struct Inputs {
    AnnouncementComposeController *compose = nullptr;
    QQuickItem *context = nullptr;
    std::function<bool()> isShown = {};
    bool isSending = false;
    std::function<void()> afterSuccess = {};
    std::function<void(bool)> setSending = {};
    // The signed-in user; empty: AuthController's.
    std::function<std::optional<AppUser>()> currentUser = {};
    Presenter presenter = {};
};

// A send that fails after the page has gone still shows its alert; a success then shows nothing
// and leaves the form alone.
QCoro::Task<void> onSendPressed(Inputs inputs);

// The message of a completed send, and whether it is an alert.
struct ResultMessage {
    QString text;
    bool alert = false;
};
ResultMessage resultMessage(int deliveredDeviceCount, const std::optional<QString> &failureReason, bool isFailed,
                            bool isPartial, int skippedNoTokenCount);

} // namespace AnnouncementsPageSendHandler

// "Send announcement?" with "Send to {count} active users?" and the send button; true only
// when confirmed.
QCoro::Task<bool> showAnnouncementSendConfirmSheet(QQuickItem *context, int count);
void showAnnouncementSendResultSnackBar(QQuickItem *context, int deliveredDeviceCount,
                                        const std::optional<QString> &failureReason, bool isFailed, bool isPartial,
                                        int skippedNoTokenCount);

} // namespace quorvalin
