#pragma once

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <coroutine>
#include <limits>
#include <vector>

namespace quorvalin {

// One shown panel (sheet, side sheet or dialog): the item that holds the panel's content inside
// its popup, and the one place where the panel ends. It ends once: with the value the content
// pops with (AppPopupRoute.pop(item, value)), or with no value when the user dismisses it
// (barrier, drag, Escape) or its window goes. Content reads its limits here
// (AppPopupRoute.presentationOf(item)). QML learns the end through the onFinished callback given
// to the presenter, C++ by awaiting completion().
class AppPopupPresentation : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *popup READ popup WRITE setPopup NOTIFY popupChanged)
    Q_PROPERTY(bool isSideSheet READ isSideSheet WRITE setIsSideSheet NOTIFY isSideSheetChanged)
    // The most the content may be high; Infinity when unbounded.
    Q_PROPERTY(double maxContentHeight READ maxContentHeight WRITE setMaxContentHeight NOTIFY maxContentHeightChanged)
    // The part of the window a software keyboard covers; 0 on the desktop.
    Q_PROPERTY(double keyboardInset READ keyboardInset WRITE setKeyboardInset NOTIFY keyboardInsetChanged)
    // The system's bottom padding (home indicator and the like); 0 on the desktop.
    Q_PROPERTY(double bottomSafeArea READ bottomSafeArea WRITE setBottomSafeArea NOTIFY bottomSafeAreaChanged)
    Q_PROPERTY(bool finished READ isFinished NOTIFY ended)
    Q_PROPERTY(QVariant result READ result NOTIFY ended)

public:
    // co_await of a named completion() gives the result (invalid when dismissed). It resumes
    // directly, also from the destructor: a queued signal would die with the presentation and
    // leave its waiter suspended.
    class Completion {
    public:
        explicit Completion(AppPopupPresentation *presentation) : m_presentation(presentation) {}
        // Copied before it waits (the coroutine machinery may copy it); the copy that waits
        // takes itself off the list when it goes first.
        Completion(const Completion &other) : m_presentation(other.m_presentation) {}
        Completion &operator=(const Completion &) = delete;
        ~Completion();

        bool await_ready();
        void await_suspend(std::coroutine_handle<> waiter);
        QVariant await_resume() const { return m_result; }

    private:
        friend class AppPopupPresentation;
        QPointer<AppPopupPresentation> m_presentation;
        std::coroutine_handle<> m_waiter;
        QVariant m_result;
    };

    explicit AppPopupPresentation(QQuickItem *parent = nullptr);
    ~AppPopupPresentation() override;

    QObject *popup() const { return m_popup; }
    void setPopup(QObject *popup);
    bool isSideSheet() const { return m_isSideSheet; }
    void setIsSideSheet(bool isSideSheet);
    double maxContentHeight() const { return m_maxContentHeight; }
    void setMaxContentHeight(double height);
    double keyboardInset() const { return m_keyboardInset; }
    void setKeyboardInset(double inset);
    double bottomSafeArea() const { return m_bottomSafeArea; }
    void setBottomSafeArea(double area);
    bool isFinished() const { return m_finished; }
    QVariant result() const { return m_result; }

    // A yes/no panel: every end but a true value is false (a dismissal too).
    void setAnswersYesNo(bool yesNo) { m_answersYesNo = yesNo; }
    // Called once with the result (undefined when dismissed); a later call replaces it.
    void setOnFinished(const QJSValue &callback) { m_onFinished = callback; }
    Completion completion() { return Completion(this); }

    // Ends the panel with a value; a second end is ignored.
    Q_INVOKABLE void pop(const QVariant &result);
    // Ends the panel without a value.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void popupChanged();
    void isSideSheetChanged();
    void maxContentHeightChanged();
    void keyboardInsetChanged();
    void bottomSafeAreaChanged();
    // The panel ended; its popup closes now.
    void ended(const QVariant &result);

private:
    void finish(const QVariant &result, bool callScript);
    void resumeWaiters();

    // QObject: the popup may be in its own destructor when this one runs.
    QPointer<QObject> m_popup;
    bool m_isSideSheet = false;
    double m_maxContentHeight = std::numeric_limits<double>::infinity();
    double m_keyboardInset = 0;
    double m_bottomSafeArea = 0;
    bool m_finished = false;
    bool m_answersYesNo = false;
    QVariant m_result;
    QJSValue m_onFinished;
    std::vector<Completion *> m_waiters;
};

} // namespace quorvalin
