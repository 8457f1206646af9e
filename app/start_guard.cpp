/*
 * Collects Qt's messages in variables shared by the whole file, so one guard may stand at a time,
 * and prints them when it stands down, unless a fatal message ends the program first.
 */
#include "app/start_guard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtsOwn = nullptr;
std::string failureLine;
std::string heldBack;

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs(failureLine.c_str(), stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldBack += qFormatLogMessage(type, context, message).toStdString() + '\n';
}

} // namespace

StartGuard::StartGuard(std::string lineOnFailure)
{
    failureLine = std::move(lineOnFailure);
    heldBack.clear();
    qtsOwn = qInstallMessageHandler(holdOrFail);
}

void StartGuard::standDown()
{
    // The destructor calls this again after an explicit call; the second must do nothing.
    if (!standing)
        return;
    standing = false;
    qInstallMessageHandler(qtsOwn);
    std::fputs(heldBack.c_str(), stderr);
    heldBack.clear();
}
