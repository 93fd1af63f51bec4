// startup_probe TITLE PROGRAM: starts PROGRAM in the current folder on the X display in
// $DISPLAY (without a window manager), and prints the milliseconds from the start until a window
// titled TITLE is mapped, told by the X server's own map event, and the program's resident
// memory (VmRSS, KiB) half a second later; then ends the program. Exits 1 when no such window is
// mapped within 20 seconds. scripts/startup_figures.py runs it for the start-up figures.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// The window's title: the UTF-8 one a Qt window carries, else the old one.
std::string TitleOf(Display* display, Window window) {
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, utf8Name, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &data) == Success &&
        data != nullptr && format == 8)
        title.assign(reinterpret_cast<char*>(data), items);
    if (data != nullptr) XFree(data);
    if (!title.empty()) return title;
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Waits up to the deadline for an event; false when none came.
bool NextEvent(Display* display, XEvent& event, TClock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left = deadline - TClock::now();
        if (left <= TClock::duration::zero()) return false;
        const int fd = ConnectionNumber(display);
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval wait{static_cast<time_t>(micros / 1000000),
                     static_cast<suseconds_t>(micros % 1000000)};
        select(fd + 1, &read, nullptr, nullptr, &wait);
    }
    XNextEvent(display, &event);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_probe TITLE PROGRAM\n");
        return 2;
    }
    const std::string title = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    // Every window mapped on the screen is told, from before the program starts.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const TClock::time_point start = TClock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // What the program prints goes nowhere: this one's output is the figures.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(argv[2], argv[2], static_cast<char*>(nullptr));
        _exit(127);
    }
    double shownMs = -1;
    const TClock::time_point deadline = start + std::chrono::seconds(20);
    XEvent event;
    while (shownMs < 0 && NextEvent(display, event, deadline))
        if (event.type == MapNotify && TitleOf(display, event.xmap.window) == title)
            shownMs = std::chrono::duration<double, std::milli>(TClock::now() - start).count();

    if (shownMs >= 0) {
        usleep(500000);
        std::printf("%.2f %ld\n", shownMs, ResidentKiB(pid));
    } else {
        std::fprintf(stderr, "startup_probe: no window titled \"%s\" was mapped\n", title.c_str());
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return shownMs >= 0 ? 0 : 1;
}
