#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Attached to a text input: `AppUnfocusOnTapOutside.enabled: true` takes the keyboard focus away
// from the input when the user presses anywhere outside it, as a touch keyboard would close.
class AppUnfocusOnTapOutsideAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit AppUnfocusOnTapOutsideAttached(QObject *attachee);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

Q_SIGNALS:
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    bool m_enabled = false;
};

class AppUnfocusOnTapOutside : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Only the attached form is used")
    QML_ATTACHED(AppUnfocusOnTapOutsideAttached)

public:
    static AppUnfocusOnTapOutsideAttached *qmlAttachedProperties(QObject *attachee)
    {
        return new AppUnfocusOnTapOutsideAttached(attachee);
    }
};

} // namespace quorvalin
