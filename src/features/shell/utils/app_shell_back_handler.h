#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

// What a back request does on the shell page, which never lets its route pop by itself: a route
// pushed above the shell pops first, then the selected tab's last open pane closes (multi-pane
// windows only), and only then the application goes to the background.
class AppShellBackHandler : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppShellBack)
    QML_SINGLETON

public:
    enum Outcome {
        // The request had already popped something.
        AlreadyHandled = 0,
        // The caller pops its navigator.
        PopRoute = 1,
        ClosedPane = 2,
        SentToBackground = 3,
    };
    Q_ENUM(Outcome)

    struct Request {
        bool didPop = false;
        bool navigatorCanPop = false;
        // MosaroMultiPaneLayout::shouldUse for the page.
        bool multiPane = false;
    };

    // Closes the selected tab's last open pane; true when one was closed.
    using CompositionBack = std::function<bool()>;

    static AppShellBackHandler &instance();
    static AppShellBackHandler *create(QQmlEngine *, QJSEngine *);

    // The pane rule is asked only on multi-pane windows and only when no route can pop.
    static Outcome decide(const Request &request, const CompositionBack &compositionBack);

    // The pane-back rule; MosaroCompositionBack's (the selected tab's registered rule) unless
    // replaced. Empty: no pane closes.
    void setCompositionBack(CompositionBack compositionBack) { m_compositionBack = std::move(compositionBack); }

    // For the page: paneBack, when callable, replaces the registered rule (a composition that
    // lives in QML). Sends the application to the background when that is the outcome.
    Q_INVOKABLE int handle(bool didPop, bool navigatorCanPop, bool multiPane, const QJSValue &paneBack = QJSValue());

private:
    AppShellBackHandler();

    CompositionBack m_compositionBack;
};

} // namespace quorvalin
