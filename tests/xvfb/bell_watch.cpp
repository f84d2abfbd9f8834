// SPDX-License-Identifier: MIT
// Counts the bells the X server rings (XkbBellNotify events) until it has
// seen EXPECTED of them or SECONDS have passed, and prints the count. It
// prints "ready" once it listens. Given a window and a file, it also looks
// at the window for a fifth of a second after each bell and writes the
// darkest view it saw there as a PPM image: the picture of a flash.
// Usage: bell_watch EXPECTED SECONDS [WINDOW FILE.ppm]
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct View {
    int width = 0, height = 0, dark = -1;
    std::vector<unsigned char> rgb;
};

// The window's pixels now, and how many of them are nearly black.
View Look(Display *display, Window window) {
    View view;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a)) return view;
    XImage *image = XGetImage(display, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return view;
    view.width = a.width;
    view.height = a.height;
    view.dark = 0;
    view.rgb.reserve(static_cast<size_t>(a.width) * a.height * 3);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            unsigned char r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            view.rgb.insert(view.rgb.end(), {r, g, b});
            if (r < 0x20 && g < 0x20 && b < 0x20) ++view.dark;
        }
    XDestroyImage(image);
    return view;
}

bool Save(const View &view, const char *path) {
    FILE *f = std::fopen(path, "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", view.width, view.height);
    std::fwrite(view.rgb.data(), 1, view.rgb.size(), f);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: bell_watch EXPECTED SECONDS [WINDOW FILE.ppm]\n");
        return 2;
    }
    const int expected = std::atoi(argv[1]);
    const auto deadline = Clock::now() + std::chrono::milliseconds(
                                             static_cast<long>(std::atof(argv[2]) * 1000));
    const Window window = argc == 5 ? std::strtoul(argv[3], nullptr, 0) : 0;
    Display *display = XOpenDisplay(nullptr);
    int opcode, xkbEvent, error, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!display || !XkbQueryExtension(display, &opcode, &xkbEvent, &error, &major, &minor)) {
        std::fprintf(stderr, "bell_watch: no display with the keyboard extension\n");
        return 2;
    }
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    int bells = 0;
    View darkest;
    while (bells < expected && Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != xkbEvent ||
                reinterpret_cast<XkbEvent *>(&event)->any.xkb_type != XkbBellNotify)
                continue;
            ++bells;
            if (!window) continue;
            const auto lookUntil = Clock::now() + std::chrono::milliseconds(200);
            while (Clock::now() < lookUntil) {
                View view = Look(display, window);
                if (view.dark > darkest.dark) darkest = std::move(view);
            }
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        timeval wait{0, 50 * 1000};
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
    }
    if (window && darkest.dark >= 0 && !Save(darkest, argv[4])) {
        std::fprintf(stderr, "bell_watch: cannot write %s\n", argv[4]);
        return 2;
    }
    std::printf("%d\n", bells);
    XCloseDisplay(display);
    return 0;
}
