#pragma once

#include <QCoroTask>
#include <QJSEngine>

#include <memory>

class QQmlEngine;

namespace quorvalin {

// The one process-wide instance of a list controller, for the controller to inherit: made on
// first use with the process-wide dependencies (`Controller::Dependencies()`), handed to QML as
// its singleton (QML_SINGLETON finds `create`), replaceable by tests, with the steps that session
// hooks and connectivity's return run on it.
template <typename Controller>
class ListControllerInstance {
public:
    static Controller &instance()
    {
        std::unique_ptr<Controller> &held = slot();
        if (!held)
            held = std::make_unique<Controller>(typename Controller::Dependencies());
        return *held;
    }

    // The engine never owns the controller.
    static Controller *create(QQmlEngine *, QJSEngine *)
    {
        Controller *controller = &instance();
        QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
        return controller;
    }

    // nullptr: the next instance() makes a new one.
    static void replaceInstanceForTests(std::unique_ptr<Controller> controller) { slot() = std::move(controller); }

    static QCoro::Task<void> startInstanceWatching()
    {
        auto starting = instance().startWatching();
        co_await starting;
    }

    static QCoro::Task<void> resetInstance()
    {
        auto resetting = instance().reset();
        co_await resetting;
    }

private:
    static std::unique_ptr<Controller> &slot()
    {
        static std::unique_ptr<Controller> held;
        return held;
    }
};

} // namespace quorvalin
