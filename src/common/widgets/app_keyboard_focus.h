#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Whether an item holds the active focus because the user moved it there from the keyboard
// (Tab or Backtab). A click or code that gives the focus does not count, so the focus outline
// shows only for keyboard work. Leaving and re-entering the window keeps the last reason.
//   QML: AppKeyboardFocus { id: keyboardFocus; target: button }  ... keyboardFocus.shown
class AppKeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit AppKeyboardFocus(QObject *parent = nullptr);

    QQuickItem *target() const { return qobject_cast<QQuickItem *>(m_target.data()); }
    void setTarget(QQuickItem *target);
    bool shown() const { return m_shown; }

    // Whether a focus that arrived for this reason came from the keyboard.
    static bool isKeyboardReason(Qt::FocusReason reason);

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void targetChanged();
    void shownChanged();

private:
    void update();

    // QObject: the target may be in its base-class destructor when it goes.
    QPointer<QObject> m_target;
    bool m_fromKeyboard = false;
    bool m_shown = false;
};

} // namespace quorvalin
