#include "desktop/x11/start_check.h"

#include <dbus/dbus.h>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace start_check {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class Child
{
public:
    Child(const Places &places, milliseconds buses)
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            // Its own group, so that whatever it starts (a unixexec: bus, an autolaunched
            // one) ends with it.
            ::setpgid(0, 0);
            runInChild(ends[1], places, buses);
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            return;
        }
        // Set here too: the child may not have run yet when the parent ends the group.
        ::setpgid(pid, pid);
        report = ends[0];
    }
    ~Child()
    {
        if (pid > 0) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) { }
        }
        if (report >= 0)
            ::close(report);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    bool started() const { return report >= 0; }

    // Waits until the deadline for the letter of the next stage the child begins: heard, or
    // the child's end (it died, or the report failed), or nothing in time.
    enum class Heard { Stage, End, Nothing };
    Heard listen(Clock::time_point until, Stage &stage) const
    {
        for (;;) {
            const auto left = std::chrono::ceil<milliseconds>(until - Clock::now());
            if (left.count() <= 0)
                return Heard::Nothing;
            pollfd watched{ report, POLLIN, 0 };
            const int ready = ::poll(&watched, 1, int(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return ready == 0 ? Heard::Nothing : Heard::End;
            char letter;
            const ssize_t n = ::read(report, &letter, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n != 1)
                return Heard::End;
            stage = Stage(letter);
            return Heard::Stage;
        }
    }

private:
    pid_t pid = -1;
    int report = -1;
};

bool isBus(Stage stage)
{
    return stage != Stage::XDisplay && stage != Stage::Done;
}

} // namespace

Outcome check(
        const Places &places, const Patience &patience, const std::function<void(Stage)> &told)
{
    const Child child(places, patience.buses);
    if (!child.started())
        return {};
    const Clock::time_point start = Clock::now();
    const Clock::time_point tellAt = start + patience.untilTold;
    Clock::time_point deadline = start + patience.display;
    bool busClockRuns = false;
    bool toldYet = false;
    Stage stage = Stage::XDisplay;
    for (;;) {
        const Clock::time_point until = toldYet ? deadline : std::min(deadline, tellAt);
        switch (child.listen(until, stage)) {
        case Child::Heard::End:
            return {};
        case Child::Heard::Stage:
            if (stage == Stage::Done)
                return {};
            if (isBus(stage) && !busClockRuns) {
                busClockRuns = true;
                deadline = Clock::now() + patience.buses;
            }
            break;
        case Child::Heard::Nothing:
            if (Clock::now() >= deadline)
                return { stage };
            if (!toldYet) {
                toldYet = true;
                told(stage);
            }
            break;
        }
    }
}

std::string sessionBusAddress(const char *fromEnvironment, const char *runtimeFolder)
{
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    if (!runtimeFolder || !*runtimeFolder)
        return {};
    // The D-Bus library takes the runtime folder's socket only if it is there; otherwise it
    // would launch a bus of its own, which needs no answer from anyone.
    const std::string socket = std::string(runtimeFolder) + "/bus";
    struct stat status;
    if (::stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return {};
    char *escaped = dbus_address_escape_value(socket.c_str());
    if (!escaped)
        return {};
    std::string address = std::string("unix:path=") + escaped;
    dbus_free(escaped);
    return address;
}

} // namespace start_check
