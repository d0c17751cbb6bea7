#include "platform/network/qt_host_lookup.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QHostAddress>
#include <QHostInfo>
#include <QPromise>

namespace quorvalin {

namespace {

// Settles once, from the lookup's answer or from abort(), whichever comes first.
struct HostLookupCall {
    QPromise<QStringList> promise;
    int lookupId = -1;
    bool settled = false;

    void succeed(const QStringList &addresses)
    {
        if (settled)
            return;
        settled = true;
        promise.addResult(addresses);
        promise.finish();
    }
    void fail(const QString &message)
    {
        if (settled)
            return;
        settled = true;
        promise.setException(std::make_exception_ptr(HostLookupException(message)));
        promise.finish();
    }
};

QCoro::Task<QStringList> awaitHostLookup(QFuture<QStringList> future)
{
    // Rethrows the lookup's failure.
    QStringList addresses = co_await future;
    co_return addresses;
}

} // namespace

HostLookup::Pending QtHostLookup::start(const QString &hostName)
{
    auto call = std::make_shared<HostLookupCall>();
    call->promise.start();
    QFuture<QStringList> future = call->promise.future();
    // The answer is delivered on the application's thread; the call lives as long as the answer
    // or the abort needs it.
    call->lookupId = QHostInfo::lookupHost(hostName, QCoreApplication::instance(), [call](const QHostInfo &info) {
        if (info.error() != QHostInfo::NoError) {
            call->fail(info.errorString());
            return;
        }
        QStringList addresses;
        for (const QHostAddress &address : info.addresses())
            addresses.append(address.toString());
        call->succeed(addresses);
    });
    std::function<void()> abort = [call] {
        QHostInfo::abortHostLookup(call->lookupId);
        call->fail(QStringLiteral("lookup aborted"));
    };
    return Pending{awaitHostLookup(future), std::move(abort)};
}

} // namespace quorvalin
