// A second process for the cloud database tests.
//   cloud_commit_helper loop <file>          commits documents crash/d0, crash/d1, ... forever and
//                                            prints "ack N" once commit N is acknowledged
//   cloud_commit_helper once <file> <path>   commits {"from": "helper"} to the document and exits
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace quorvalin;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3)
        return 2;
    // The tests keep the secret key beside the database file.
    const QString keyPath = QFileInfo(arguments.at(2)).dir().filePath(QStringLiteral("cloud-secret.key"));
    try {
        auto database = QCoro::waitFor(EmbeddedCloudBackend::open(arguments.at(2), keyPath))->administrator();
        if (arguments.at(1) == QLatin1String("loop")) {
            for (qint64 i = 0;; ++i) {
                QCoro::waitFor(database->set(QStringLiteral("crash/d%1").arg(i), CloudMap{{"n", i}}));
                std::printf("ack %lld\n", static_cast<long long>(i));
                std::fflush(stdout);
            }
        }
        if (arguments.at(1) == QLatin1String("once") && arguments.size() >= 4) {
            QCoro::waitFor(database->set(arguments.at(3), CloudMap{{"from", "helper"}}));
            return 0;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 2;
}
