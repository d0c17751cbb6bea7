#pragma once

#include "platform/errors/state_error.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace quorvalin {

// The service a settings page controller reaches the stores through: the one given (tests), else
// the one the composition root installed for that service type, else an empty one whose calls
// fail.
template <typename Service>
class InstalledPageService {
public:
    static void install(std::function<Service()> factory) { slot() = std::move(factory); }

    static Service take(std::optional<Service> given)
    {
        if (given)
            return std::move(*given);
        const std::function<Service()> &factory = slot();
        return factory ? factory() : Service();
    }

private:
    static std::function<Service()> &slot()
    {
        static std::function<Service()> factory;
        return factory;
    }
};

// Writes a page's document through the service's save. Takes the function by value: the
// controller may go while the write runs. Without one (nothing installed) it fails with
// `unavailable`.
template <typename Document>
QCoro::Task<void> writePageDocument(std::function<QCoro::Task<void>(Document)> save, Document document, QString unavailable)
{
    if (!save)
        throw StateError(unavailable);
    auto writing = save(std::move(document));
    co_await writing;
}

} // namespace quorvalin
