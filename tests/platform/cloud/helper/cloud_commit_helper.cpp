// A second process for the cloud database tests.
//   cloud_commit_helper loop <file>          commits documents crash/d0, crash/d1, ... forever and
//                                            prints "ack N" once commit N is acknowledged
//   cloud_commit_helper once <file> <path>   commits {"from": "helper"} to the document and exits
//   cloud_commit_helper company <file> <companyId> <count>
//                                            makes count commits, each of one order of the company
//                                            and every second one also of a top-level log entry;
//                                            prints "done"
//   cloud_commit_helper trigger <file> <path> deliver|stall
//                                            opens the file with AnnouncementTrigger, whose handler
//                                            delivers (deliver) or not (stall) and then never
//                                            finishes; commits {"title": "from helper"} to the
//                                            announcement, prints "delivered" (deliver) or "ack"
//                                            (stall) and waits to be killed
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/server/cloud_server_module.h"

#include "announcement_trigger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <cstdio>

using namespace quorvalin;

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

std::shared_ptr<const CloudServerModule> announcementModule(bool deliver)
{
    auto module = std::make_shared<CloudServerModule>();
    module->addTrigger(test::AnnouncementTrigger::name(), test::AnnouncementTrigger::pattern(),
                       [deliver](CloudTriggerEvent event) -> QCoro::Task<void> {
                           if (deliver) {
                               auto delivering = test::AnnouncementTrigger::deliver(event);
                               co_await delivering;
                               say("delivered");
                           }
                           // Never done: the process is killed while its event is claimed.
                           auto waiting = Clock::instance().sleep(std::chrono::hours(24 * 365));
                           co_await waiting;
                       });
    return module;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return 2;
    const QString mode = arguments.at(1);
    // The tests keep the secret key beside the database file.
    const QString keyPath = QFileInfo(arguments.at(2)).dir().filePath(QStringLiteral("cloud-secret.key"));
    try {
        if (mode == QLatin1String("trigger") && arguments.size() >= 5) {
            const bool deliver = arguments.at(4) == QLatin1String("deliver");
            auto backend = QCoro::waitFor(EmbeddedCloudBackend::open(arguments.at(2), keyPath, announcementModule(deliver)));
            QCoro::waitFor(backend->administrator()->set(arguments.at(3), CloudMap{{"title", "from helper"}}));
            if (!deliver)
                say("ack");
            return application.exec();
        }
        auto database = QCoro::waitFor(EmbeddedCloudBackend::open(arguments.at(2), keyPath))->administrator();
        if (mode == QLatin1String("loop")) {
            for (qint64 i = 0;; ++i) {
                QCoro::waitFor(database->set(QStringLiteral("crash/d%1").arg(i), CloudMap{{"n", i}}));
                std::printf("ack %lld\n", static_cast<long long>(i));
                std::fflush(stdout);
            }
        }
        if (mode == QLatin1String("once") && arguments.size() >= 4) {
            QCoro::waitFor(database->set(arguments.at(3), CloudMap{{"from", "helper"}}));
            return 0;
        }
        if (mode == QLatin1String("company") && arguments.size() >= 5) {
            const QString writer = QString::number(QCoreApplication::applicationPid());
            const int count = arguments.at(4).toInt();
            for (int i = 0; i < count; ++i) {
                CloudWriteBatch batch;
                batch.set(QStringLiteral("companies/%1/orders/p%2-%3").arg(arguments.at(3), writer).arg(i), CloudMap{{"n", i}});
                if (i % 2 == 1)
                    batch.set(QStringLiteral("log/p%1-%2").arg(writer).arg(i), CloudMap{{"n", i}});
                QCoro::waitFor(database->commit(batch));
            }
            say("done");
            return 0;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 2;
}
