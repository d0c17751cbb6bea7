#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <stop_token>

class QQuickItem;

namespace quorvalin {

// What a tap on the delete-account tile does (SettingsDeleteAccountButton): unavailable without
// the cloud; otherwise the member's eligibility, the dialogs, then the deletion through the
// sign-in controller, with the outcome as a snack bar or the error dialog. While it runs it is
// busy and further taps do nothing. Every wait checks that the tile is still shown.
class SettingsDeleteAccountAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit SettingsDeleteAccountAction(QObject *parent = nullptr);
    ~SettingsDeleteAccountAction() override;

    bool isBusy() const { return m_busy; }

    // member: the signed-in member's record as stored ("id", "email", "isRoot", ...).
    Q_INVOKABLE void activate(QQuickItem *tile, const QVariantMap &member);

    // Called by the running deletion.
    void setBusy(bool busy);
    std::stop_token stopToken() const { return m_stop.get_token(); }

Q_SIGNALS:
    void busyChanged();

private:
    bool m_busy = false;
    std::stop_source m_stop;
};

} // namespace quorvalin
