#pragma once

#include "platform/cloud/cloud_listener_registration.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace quorvalin {

// The live lists of the local stores: one list and nothing more.
namespace LocalListDelivery {

// Reads and delivers one list, queued, so that it arrives after the caller holds its
// registration, as a cloud watch's first list does; removed before then, it delivers nothing.
// What read throws goes to onFailure instead (when there is one), and no list follows.
template <typename Record>
CloudListenerRegistration deliverOnce(std::function<std::vector<Record>()> read, std::function<void(const std::vector<Record> &)> onRecords,
                                      std::function<void(std::exception_ptr)> onFailure)
{
    auto live = std::make_shared<bool>(true);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [live, read = std::move(read), onRecords = std::move(onRecords), onFailure = std::move(onFailure)] {
            if (!*live)
                return;
            *live = false;
            std::vector<Record> records;
            try {
                records = read();
            } catch (...) {
                if (onFailure)
                    onFailure(std::current_exception());
                return;
            }
            onRecords(records);
        },
        Qt::QueuedConnection);
    return CloudListenerRegistration([live] { *live = false; });
}

} // namespace LocalListDelivery

} // namespace quorvalin
