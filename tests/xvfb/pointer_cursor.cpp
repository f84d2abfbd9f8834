// SPDX-License-Identifier: MIT
// Prints the cursor the X server shows at the pointer now: its name when
// it has one, and its size, hot spot and a checksum of its pixels, so that
// a test can tell the shapes a program sets apart.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display *display = XOpenDisplay(nullptr);
    int event = 0, error = 0;
    if (!display || !XFixesQueryExtension(display, &event, &error)) return 1;
    XFixesCursorImage *image = XFixesGetCursorImage(display);
    if (!image) return 1;
    unsigned long sum = 0;
    for (int i = 0; i < image->width * image->height; ++i) sum = sum * 31 + image->pixels[i];
    std::printf("%s %dx%d+%d+%d %lx\n", image->name && *image->name ? image->name : "-",
                image->width, image->height, image->xhot, image->yhot, sum);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
