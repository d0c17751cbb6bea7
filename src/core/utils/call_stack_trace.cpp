/*
 * Captures the current call stack as text, at most 32 frames, innermost first.
 */
#include "core/utils/call_stack_trace.h"

#include <QStringList>

#include <execinfo.h>

#include <cstdlib>

namespace quorvalin {

QString callStackTrace()
{
    void *frames[32];
    const int count = backtrace(frames, 32);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return QStringLiteral("<no stack trace>");
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("#%1 %2").arg(i).arg(QString::fromLocal8Bit(symbols[i])));
    // backtrace_symbols allocates one block for the array and its strings, so a single free
    // releases everything.
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
}

} // namespace quorvalin
