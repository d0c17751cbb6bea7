#pragma once

#include "platform/clock/clock.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace quorvalin::host {

// A later start's end of the hand-over (see SingleInstanceServer): gives its start argument to
// the instance that already runs on the same data directory.
class LinkHandOver : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        // Nobody listens: this start becomes the running instance.
        NobodyListens,
        // The running instance took the text.
        Accepted,
        // The running instance refused it (not an action link).
        Refused,
        // Connected, but no answer within the limit.
        NoAnswer,
    };

    static constexpr std::chrono::milliseconds kAnswerLimit{10000};

    // Sends `text` (a start argument, possibly empty) to the server named `serverName` and waits
    // for its answer, at most `limit` on the clock. Call once.
    QCoro::Task<Outcome> send(QString serverName, QByteArray text, std::chrono::milliseconds limit = kAnswerLimit);

Q_SIGNALS:
    void settled();

private:
    void sendText();
    void readAnswer();
    void settle(Outcome outcome);

    QLocalSocket m_socket;
    QByteArray m_text;
    TimerHandle m_limit;
    bool m_connected = false;
    std::optional<Outcome> m_outcome;
};

} // namespace quorvalin::host
