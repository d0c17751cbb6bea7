/*
 * Carries a panel from its limits to its single end. pop(), dismiss() and the destructor all go
 * through finish(), which fixes the result, then, except from the destructor, emits ended and
 * calls the script callback, and last resumes the waiting coroutines. Each Completion puts its
 * address in m_waiters while it waits and takes the result from there.
 */
#include "common/widgets/app_popup_presentation.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>

#include <algorithm>
#include <utility>

namespace quorvalin {

AppPopupPresentation::Completion::~Completion()
{
    // A waiter already served has had this pointer cleared and skips the list; one destroyed while
    // waiting must leave it, or a dead coroutine would be resumed.
    if (m_presentation) {
        auto &waiters = m_presentation->m_waiters;
        waiters.erase(std::remove(waiters.begin(), waiters.end(), this), waiters.end());
    }
}

bool AppPopupPresentation::Completion::await_ready()
{
    // Suspends only for a live, unfinished panel. If the presentation is already gone, the wait
    // ends at once with an invalid result.
    if (m_presentation && !m_presentation->m_finished)
        return false;
    if (m_presentation)
        m_result = m_presentation->m_result;
    return true;
}

void AppPopupPresentation::Completion::await_suspend(std::coroutine_handle<> waiter)
{
    m_waiter = waiter;
    // await_ready() has just answered false, so the presentation exists here. The list holds a
    // plain address, so this object must stay in place until it is resumed.
    m_presentation->m_waiters.push_back(this);
}

AppPopupPresentation::AppPopupPresentation(QQuickItem *parent) : QQuickItem(parent) {}

AppPopupPresentation::~AppPopupPresentation()
{
    // Gone with its window: C++ waiters still learn that it ended. The script callback is left
    // out, since the engine that holds it may be going down with the window.
    finish(QVariant(), false);
}

void AppPopupPresentation::setPopup(QObject *popup)
{
    if (m_popup == popup)
        return;
    m_popup = popup;
    Q_EMIT popupChanged();
}

void AppPopupPresentation::setIsSideSheet(bool isSideSheet)
{
    if (m_isSideSheet == isSideSheet)
        return;
    m_isSideSheet = isSideSheet;
    Q_EMIT isSideSheetChanged();
}

void AppPopupPresentation::setMaxContentHeight(double height)
{
    if (m_maxContentHeight == height)
        return;
    m_maxContentHeight = height;
    Q_EMIT maxContentHeightChanged();
}

void AppPopupPresentation::setKeyboardInset(double inset)
{
    if (m_keyboardInset == inset)
        return;
    m_keyboardInset = inset;
    Q_EMIT keyboardInsetChanged();
}

void AppPopupPresentation::setBottomSafeArea(double area)
{
    if (m_bottomSafeArea == area)
        return;
    m_bottomSafeArea = area;
    Q_EMIT bottomSafeAreaChanged();
}

void AppPopupPresentation::pop(const QVariant &result)
{
    finish(result, true);
}

void AppPopupPresentation::dismiss()
{
    finish(QVariant(), true);
}

void AppPopupPresentation::finish(const QVariant &result, bool callScript)
{
    if (m_finished)
        return;
    // Set before any handler runs, so a handler that calls pop() or dismiss() again returns at the
    // check above.
    m_finished = true;
    // In a yes/no panel a dismissal's invalid value becomes false, so the result is valid there
    // even without an answer.
    m_result = m_answersYesNo ? QVariant(result.toBool()) : result;
    if (callScript) {
        Q_EMIT ended(m_result);
        // Taken out of the member first, so the presentation no longer holds the script function
        // after the end.
        QJSValue callback = std::exchange(m_onFinished, QJSValue());
        if (callback.isCallable()) {
            QJSEngine *engine = qjsEngine(this);
            const QJSValue argument = engine && m_result.isValid() ? engine->toScriptValue(m_result) : QJSValue();
            // A script exception comes back as an error value and is logged, so the waiters below
            // still get resumed.
            const QJSValue outcome = callback.call({argument});
            if (outcome.isError())
                qWarning().noquote() << QStringLiteral("A panel's onFinished failed: ") + outcome.toString();
        }
    }
    resumeWaiters();
}

void AppPopupPresentation::resumeWaiters()
{
    // A resumed waiter may show the next panel; this list is done with first.
    const std::vector<Completion *> waiters = std::exchange(m_waiters, {});
    // Every waiter gets its result and is detached before the first one resumes, because a resumed
    // coroutine may destroy its Completion or this presentation. The second loop therefore uses no
    // members.
    for (Completion *waiter : waiters) {
        waiter->m_result = m_result;
        waiter->m_presentation.clear();
    }
    for (Completion *waiter : waiters)
        waiter->m_waiter.resume();
}

} // namespace quorvalin
