#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace quorvalin::test {

// Records the debug-log lines written while it lives (and still passes them on to the previous
// handler, so the QML warning guard keeps working). One capture at a time.
class DebugLogCapture {
public:
    DebugLogCapture()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&DebugLogCapture::handle);
    }
    ~DebugLogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    DebugLogCapture(const DebugLogCapture &) = delete;
    DebugLogCapture &operator=(const DebugLogCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    static DebugLogCapture *&current()
    {
        static DebugLogCapture *capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        DebugLogCapture *capture = current();
        if (!capture)
            return;
        if (type == QtDebugMsg)
            capture->m_lines.append(message);
        if (capture->m_previous)
            capture->m_previous(type, context, message);
    }

    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

} // namespace quorvalin::test
