/*
 * Drives the QML navigator from C++ through its properties and script functions, so it needs no
 * compile-time StackView type. registerSessionHooks stores openLoginPageHook, which hands the
 * navigator it is given to openReplacingAll.
 */
#include "features/auth/pages/login/login_page_route.h"

#include "core/hooks/auth_session_hooks.h"

#include <QJSValue>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>

namespace quorvalin {

namespace {

QCoro::Task<void> openLoginPageHook(QObject *navigator)
{
    LoginPageRoute::openReplacingAll(navigator);
    co_return;
}

} // namespace

void LoginPageRoute::openReplacingAll(QObject *navigator)
{
    QQmlEngine *engine = navigator ? qmlEngine(navigator) : nullptr;
    if (!engine)
        return;
    // By type name, wherever the page's file lies; the navigator keeps the component.
    auto *component = new QQmlComponent(engine, navigator);
    component->setData(QByteArrayLiteral("import Quorvalin\nLoginPage {}\n"), QUrl());
    QJSValue view = engine->newQObject(navigator);
    QJSValue replace = view.property(QStringLiteral("replace"));
    if (!replace.isCallable()) {
        // The component is a child of the navigator and would otherwise stay until the navigator
        // goes.
        component->deleteLater();
        return;
    }
    // A null target replaces every page of the stack.
    replace.callWithInstance(view, {QJSValue(QJSValue::NullValue), engine->newQObject(component)});
}

bool LoginPageRoute::showsLoginAlone(QObject *navigator)
{
    // A missing depth property reads as 0, so an object that is no stack view answers false, as
    // does a stack with a page below the current one.
    if (!navigator || navigator->property("depth").toInt() != 1)
        return false;
    const auto *current = navigator->property("currentItem").value<QObject *>();
    return current && current->objectName() == QLatin1String("loginPage");
}

void LoginPageRoute::registerSessionHooks(AuthSessionHooks &hooks)
{
    hooks.openLoginPage = &openLoginPageHook;
}

} // namespace quorvalin
