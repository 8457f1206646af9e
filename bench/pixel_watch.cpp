// A player's eyes and hand for bench/run: starts a program in an X session, tells when its red
// palette ball first shows on the screen, then measures what follows: memory, idle CPU and
// wake-ups, the time from a press on the ball to the frame that shows it grey, and when the
// secret-row window shows and hides. Talks to the server over its own connection, as any other
// client would, and prints name=value lines.
//
//   pixel_watch startup|memory|idle|idle-after-game|latency|scramble [-n GAMES] -- PROGRAM [ARG...]

// Qt before Xlib: Xlib's macros (Bool, Status, None, ...) would break Qt's headers.
#include "pictures/pictures.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The game's client area and the places in it that the figures need, in pixels.
constexpr int ClientWidth = 653, ClientHeight = 380;
constexpr int RedBallX = 31, RedBallY = 24, BallSize = 32;
constexpr int StartX = 18 + 217 + 26, StartY = 7 + 13 + 10;
constexpr int RevealX = 18 + 457 + 2 + 45, RevealY = 7 + 13 + 14 + 8;
// Below the board, left of it: no control takes a press there.
constexpr int BackgroundX = 5, BackgroundY = 375;

constexpr double PollStepMs = 0.5;
constexpr double IdleSettleMs = 500, IdleMs = 5000;
constexpr char SecretRowTitle[] = "Den hemliga raden";

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void sleepUntil(double ms)
{
    timespec t{};
    t.tv_sec = time_t(ms / 1e3);
    t.tv_nsec = long((ms - double(t.tv_sec) * 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) { }
}

void sleepMs(double ms)
{
    sleepUntil(nowMs() + ms);
}

// --- The program under watch -------------------------------------------------------------

pid_t child = -1;

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "pixel_watch: %s\n", why.c_str());
    if (child > 0)
        kill(child, SIGKILL);
    std::exit(2);
}

void killChildAndExit(int signal)
{
    if (child > 0)
        kill(child, SIGKILL);
    _exit(128 + signal);
}

double launch(char **argv, int xConnection)
{
    // The child must not keep the watcher's connection to the server.
    fcntl(xConnection, F_SETFD, FD_CLOEXEC);
    const pid_t parent = getpid();
    const double started = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        // Dies with the watcher, however the watcher ends: no orphan is left on the display.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        dup2(2, 1); // the watcher's standard output carries only its figures
        execvp(argv[0], argv);
        std::fprintf(stderr, "pixel_watch: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    child = pid;
    return started;
}

bool childAlive()
{
    if (child <= 0)
        return false;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
        child = -1;
        return false;
    }
    return true;
}

void stopChild()
{
    if (!childAlive())
        return;
    kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            child = -1;
            return;
        }
        sleepMs(10);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    child = -1;
}

// --- /proc ---------------------------------------------------------------------------------

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long statusField(const std::string &status, const char *name)
{
    const std::string key = std::string(name) + ":";
    const std::size_t at = status.find(key);
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + key.size());
}

std::string statusName(const std::string &status)
{
    const std::size_t at = status.find("Name:\t");
    if (at == std::string::npos)
        return "?";
    const std::size_t end = status.find('\n', at);
    std::string name = status.substr(at + 6, end - at - 6);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

long processKib(pid_t pid, const char *field)
{
    return statusField(readFile("/proc/" + std::to_string(pid) + "/status"), field);
}

struct Usage
{
    long ticks = 0; // utime + stime of the whole process
    double cpuMs = 0; // time on a CPU, thread by thread summed, to the nanosecond
    // Context switches, voluntary and not, thread by thread: each is the thread waking up.
    std::map<long, std::pair<std::string, long>> switchesByThread;
};

Usage usage(pid_t pid)
{
    Usage u;
    const std::string base = "/proc/" + std::to_string(pid);
    const std::string stat = readFile(base + "/stat");
    const std::size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos)
        fail("cannot read " + base + "/stat");
    std::istringstream fields(stat.substr(afterName + 2));
    std::vector<std::string> f;
    for (std::string field; fields >> field;)
        f.push_back(field);
    // Fields 14 and 15 of the line; the name was field 2, the state after it field 3.
    if (f.size() < 13)
        fail("short " + base + "/stat");
    u.ticks = std::atol(f[11].c_str()) + std::atol(f[12].c_str());

    if (DIR *tasks = opendir((base + "/task").c_str())) {
        while (const dirent *entry = readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string status = readFile(base + "/task/" + entry->d_name + "/status");
            const long switches = statusField(status, "voluntary_ctxt_switches")
                    + statusField(status, "nonvoluntary_ctxt_switches");
            u.switchesByThread[std::atol(entry->d_name)] = { statusName(status), switches };
            const std::string onCpu = readFile(base + "/task/" + entry->d_name + "/schedstat");
            u.cpuMs += std::atof(onCpu.c_str()) / 1e6;
        }
        closedir(tasks);
    }
    return u;
}

void printIdle(const char *prefix, const Usage &before, const Usage &after)
{
    long wakeUps = 0;
    std::string byThread;
    for (const auto &[tid, named] : after.switchesByThread) {
        const auto was = before.switchesByThread.find(tid);
        const long woke =
                named.second - (was == before.switchesByThread.end() ? 0 : was->second.second);
        wakeUps += woke;
        if (woke > 0)
            byThread += (byThread.empty() ? "" : ",") + named.first + ":" + std::to_string(woke);
    }
    std::printf("%s_cpu_ticks=%ld\n%s_cpu_ms=%.2f\n%s_wakeups=%ld\n%s_wakeups_by_thread=%s\n",
            prefix, after.ticks - before.ticks, prefix, std::max(0.0, after.cpuMs - before.cpuMs),
            prefix, wakeUps, prefix, byThread.empty() ? "none" : byThread.c_str());
}

// --- The screen ------------------------------------------------------------------------------

struct ScreenView
{
    Display *display = nullptr;
    Window root = 0;
    int width = 0, height = 0;
    int clientLeft = 0, clientTop = 0; // where a centred client area of the game's size lies
    int shiftX = 0, shiftY = 0; // how far from there the ball was found
    unsigned long redMask = 0, greenMask = 0, blueMask = 0;
};

int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Windows come and go while they are looked at; a request on one already gone is no error.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

ScreenView openScreen()
{
    ScreenView s;
    s.display = XOpenDisplay(nullptr);
    if (!s.display)
        fail("cannot open the display");
    XSetErrorHandler(ignoreXError);
    const int number = DefaultScreen(s.display);
    s.root = RootWindow(s.display, number);
    s.width = DisplayWidth(s.display, number);
    s.height = DisplayHeight(s.display, number);
    // As QStyle::alignedRect centres it: integer halves of what is left over.
    s.clientLeft = (s.width - ClientWidth) / 2;
    s.clientTop = (s.height - ClientHeight) / 2;
    const Visual *visual = DefaultVisual(s.display, number);
    s.redMask = visual->red_mask;
    s.greenMask = visual->green_mask;
    s.blueMask = visual->blue_mask;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(s.display, &event, &error, &major, &minor))
        fail("the server has no XTEST");
    return s;
}

// The opaque pixels of a 32 x 32 picture; the transparent ones show whatever is below.
struct Expected
{
    std::vector<int> x, y;
    std::vector<unsigned> rgb;
};

Expected expectedBall(int colour)
{
    const QImage picture = colourBall(colour);
    Expected e;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255) {
                e.x.push_back(x);
                e.y.push_back(y);
                e.rgb.push_back(picture.pixel(x, y) & 0xffffffu);
            }
    return e;
}

// The window manager may shift the client area a pixel or two from where it was asked to be
// (openbox puts it one to the right of the centre), so the ball is looked for a little around
// its place, and once found, that shift holds for every later click.
constexpr int Slack = 3;

bool shows(ScreenView &s, const Expected &expected, std::string *firstDifference = nullptr)
{
    const int side = BallSize + 2 * Slack;
    XImage *image = XGetImage(s.display, s.root, s.clientLeft + RedBallX - Slack,
            s.clientTop + RedBallY - Slack, side, side, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const int rs = shiftOf(s.redMask), gs = shiftOf(s.greenMask), bs = shiftOf(s.blueMask);
    const auto rgbAt = [&](int x, int y) {
        const unsigned long p = XGetPixel(image, x, y);
        return unsigned(((p & s.redMask) >> rs) << 16) | unsigned(((p & s.greenMask) >> gs) << 8)
                | unsigned((p & s.blueMask) >> bs);
    };
    bool same = false;
    // The expected place first, so that a ball which is where it should be is found at once.
    std::vector<std::pair<int, int>> shifts{ { 0, 0 } };
    for (int dy = -Slack; dy <= Slack; ++dy)
        for (int dx = -Slack; dx <= Slack; ++dx)
            if (dx || dy)
                shifts.emplace_back(dx, dy);
    for (const auto &[dx, dy] : shifts) {
        same = true;
        for (std::size_t i = 0; same && i < expected.rgb.size(); ++i)
            same = rgbAt(expected.x[i] + Slack + dx, expected.y[i] + Slack + dy) == expected.rgb[i];
        if (same) {
            s.clientLeft += dx;
            s.clientTop += dy;
            s.shiftX += dx;
            s.shiftY += dy;
            break;
        }
    }
    if (!same && firstDifference) {
        for (std::size_t i = 0; i < expected.rgb.size(); ++i) {
            const unsigned seen = rgbAt(expected.x[i] + Slack, expected.y[i] + Slack);
            if (seen != expected.rgb[i]) {
                char text[128];
                std::snprintf(text, sizeof text, "pixel (%d, %d) of the ball is #%06x, not #%06x",
                        expected.x[i], expected.y[i], seen, expected.rgb[i]);
                *firstDifference = text;
                break;
            }
        }
    }
    XDestroyImage(image);
    return same;
}

// Polls the ball's square every half millisecond; the time the server answered with it.
double waitForBall(ScreenView &s, const Expected &expected, double timeoutMs)
{
    const double giveUp = nowMs() + timeoutMs;
    for (double next = nowMs();; next += PollStepMs) {
        if (shows(s, expected))
            return nowMs();
        if (!childAlive())
            fail("the program ended before its ball showed");
        if (nowMs() > giveUp) {
            std::string difference;
            shows(s, expected, &difference);
            fail("the ball did not show in time: " + difference);
        }
        sleepUntil(std::max(next + PollStepMs, nowMs()));
    }
}

void movePointer(const ScreenView &s, int clientX, int clientY)
{
    XTestFakeMotionEvent(s.display, -1, s.clientLeft + clientX, s.clientTop + clientY, CurrentTime);
    XSync(s.display, False);
}

// A left click at a place of the client area; the time just before the press was sent.
double click(const ScreenView &s, int clientX, int clientY)
{
    movePointer(s, clientX, clientY);
    sleepMs(30); // the program sees the pointer arrive before the press, as from a hand
    const double pressed = nowMs();
    XTestFakeButtonEvent(s.display, 1, True, CurrentTime);
    XTestFakeButtonEvent(s.display, 1, False, CurrentTime);
    XFlush(s.display);
    return pressed;
}

// --- Windows coming and going --------------------------------------------------------------

// Follows the secret-row window from the server's notifications: whether it is viewable (it
// and its window manager frame mapped), and when that changed.
class WindowWatch
{
public:
    explicit WindowWatch(const ScreenView &s) : s(s)
    {
        netWmName = XInternAtom(s.display, "_NET_WM_NAME", False);
        utf8 = XInternAtom(s.display, "UTF8_STRING", False);
        XSelectInput(s.display, s.root, SubstructureNotifyMask);
        XSync(s.display, False);
    }

    bool viewable() const { return isViewable; }
    double changedAt() const { return lastChange; }

    // Handles what the server has sent until done() holds or the time is up.
    bool waitFor(const std::function<bool()> &done, double timeoutMs)
    {
        const double giveUp = nowMs() + timeoutMs;
        for (;;) {
            while (XEventsQueued(s.display, QueuedAfterReading) > 0) {
                XEvent event;
                XNextEvent(s.display, &event);
                handle(event, nowMs());
            }
            if (done())
                return true;
            const double left = giveUp - nowMs();
            if (left <= 0)
                return false;
            pollfd fd{ ConnectionNumber(s.display), POLLIN, 0 };
            poll(&fd, 1, std::max(1, int(left)));
        }
    }

private:
    void handle(const XEvent &event, double at)
    {
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == s.root && !event.xcreatewindow.override_redirect)
                follow(event.xcreatewindow.window);
            break;
        case PropertyNotify:
            if (!secret
                    && (event.xproperty.atom == netWmName || event.xproperty.atom == XA_WM_NAME))
                recognise(event.xproperty.window);
            break;
        case MapNotify:
        case UnmapNotify:
        case ReparentNotify:
            if (!secret)
                recognise(event.xany.window);
            break;
        default:
            break;
        }
        update(at);
    }

    void follow(Window window)
    {
        XSelectInput(s.display, window, StructureNotifyMask | PropertyChangeMask);
        recognise(window);
    }

    void recognise(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(s.display, window, netWmName, 0, 256, False, utf8, &type, &format,
                    &count, &after, &data)
                        == Success
                && data) {
            if (std::strstr(reinterpret_cast<const char *>(data), SecretRowTitle))
                secret = window;
            XFree(data);
        }
    }

    void update(double at)
    {
        if (!secret)
            return;
        XWindowAttributes attributes;
        const bool now = XGetWindowAttributes(s.display, secret, &attributes)
                && attributes.map_state == IsViewable;
        if (now != isViewable) {
            isViewable = now;
            lastChange = at;
        }
    }

    const ScreenView &s;
    Atom netWmName = 0, utf8 = 0;
    Window secret = 0;
    bool isViewable = false;
    double lastChange = 0;
};

// Start, the scramble to its end, "Visa mej raden", and a click beside the controls that
// hides the secret-row window again. The times from the press on "Start" to the scramble's
// window showing and hiding, or negative where it did not.
struct Game
{
    double shownMs = -1, hiddenMs = -1;
    bool finished = false;
    double pressedAt = 0; // CLOCK_MONOTONIC, to set beside the program's own clock
};

Game playToTheEnd(const ScreenView &s, WindowWatch &watch, double scrambleWaitMs)
{
    Game game;
    const double pressed = click(s, StartX, StartY);
    game.pressedAt = pressed;
    if (watch.waitFor([&] { return watch.viewable(); }, 3000))
        game.shownMs = watch.changedAt() - pressed;
    if (watch.waitFor([&] { return !watch.viewable(); }, 3000))
        game.hiddenMs = watch.changedAt() - pressed;
    watch.waitFor([] { return false; }, std::max(0.0, pressed + scrambleWaitMs - nowMs()));
    click(s, RevealX, RevealY);
    const bool revealed = watch.waitFor([&] { return watch.viewable(); }, 2000);
    watch.waitFor([] { return false; }, 300);
    click(s, BackgroundX, BackgroundY);
    const bool hidden = watch.waitFor([&] { return !watch.viewable(); }, 2000);
    game.finished = game.shownMs >= 0 && game.hiddenMs >= 0 && revealed && hidden;
    return game;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        fail("usage: pixel_watch startup|memory|idle|idle-after-game|latency|scramble [-n GAMES] "
             "-- PROGRAM [ARG...]");
    const std::string mode = argv[1];
    int games = 10;
    int at = 2;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at)
        if (std::strcmp(argv[at], "-n") == 0 && at + 1 < argc)
            games = std::atoi(argv[++at]);
    if (at + 1 >= argc)
        fail("no program to run after --");
    char **program = argv + at + 1;
    const std::vector<std::string> modes{ "startup", "memory", "idle", "idle-after-game", "latency",
        "scramble" };
    if (std::find(modes.begin(), modes.end(), mode) == modes.end())
        fail("unknown mode " + mode);

    for (const int caught : { SIGINT, SIGTERM, SIGHUP, SIGPIPE })
        std::signal(caught, killChildAndExit);

    ScreenView s = openScreen();
    const Expected red = expectedBall(1);
    const Expected grey = expectedBall(0);
    // Every window the program makes is followed from its creation on.
    WindowWatch *watch = nullptr;
    if (mode == "idle-after-game" || mode == "scramble")
        watch = new WindowWatch(s);

    const double started = launch(program, ConnectionNumber(s.display));
    const double shown = waitForBall(s, red, 20000);
    const pid_t pid = child;
    std::printf("client_shift_px=%d,%d\n", s.shiftX, s.shiftY);

    if (mode == "startup") {
        // CPU time against wall time tells work from waiting (on the server, the disk, ...).
        std::printf("first_frame_ms=%.2f\ncpu_ms_at_first_frame=%.2f\n", shown - started,
                usage(pid).cpuMs);
        // On CLOCK_MONOTONIC, to set beside a trace (perf -k CLOCK_MONOTONIC) or the program's
        // own clock.
        std::printf("launched_at_ms=%.3f\nfirst_frame_at_ms=%.3f\n", started, shown);
    } else if (mode == "memory") {
        const long peak = processKib(pid, "VmHWM");
        const long resident = processKib(pid, "VmRSS");
        sleepMs(2000);
        std::printf("first_frame_ms=%.2f\nhwm_first_frame_kib=%ld\nrss_first_frame_kib=%ld\n"
                    "rss_idle_kib=%ld\nhwm_idle_kib=%ld\n",
                shown - started, peak, resident, processKib(pid, "VmRSS"),
                processKib(pid, "VmHWM"));
    } else if (mode == "idle" || mode == "idle-after-game") {
        sleepMs(IdleSettleMs);
        Usage before = usage(pid);
        sleepMs(IdleMs);
        printIdle("idle_startup", before, usage(pid));
        if (watch) {
            const Game game = playToTheEnd(s, *watch, 1500);
            std::printf("game_finished=%d\n", game.finished ? 1 : 0);
            watch->waitFor([] { return false; }, IdleSettleMs);
            before = usage(pid);
            sleepMs(IdleMs);
            printIdle("idle_after_game", before, usage(pid));
        }
    } else if (mode == "latency") {
        movePointer(s, RedBallX + BallSize / 2, RedBallY + BallSize / 2);
        sleepMs(300);
        const double pressed = nowMs();
        XTestFakeButtonEvent(s.display, 1, True, CurrentTime);
        XFlush(s.display);
        const double greyShown = waitForBall(s, grey, 5000);
        XTestFakeButtonEvent(s.display, 1, False, CurrentTime);
        XFlush(s.display);
        std::printf("press_to_frame_ms=%.2f\n", greyShown - pressed);
    } else if (mode == "scramble") {
        watch->waitFor([] { return false; }, 300);
        for (int g = 1; g <= games; ++g) {
            const Game game = playToTheEnd(s, *watch, 0);
            std::printf("game_%d_show_ms=%.2f\ngame_%d_hide_ms=%.2f\ngame_%d_finished=%d\n"
                        "game_%d_pressed_at_ms=%.3f\n",
                    g, game.shownMs, g, game.hiddenMs, g, game.finished ? 1 : 0, g, game.pressedAt);
            std::fflush(stdout);
            watch->waitFor([] { return false; }, 300);
        }
    }
    std::fflush(stdout);
    if (!childAlive())
        fail("the program ended while it was watched");
    stopChild();
    delete watch;
    XCloseDisplay(s.display);
    return 0;
}
