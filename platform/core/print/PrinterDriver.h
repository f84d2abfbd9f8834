// SPDX-License-Identifier: MIT
// The one interface every printer driver implements, and what a printer
// device context hands it: the text of a page at device positions.
//
// Device units are 300 to the inch. A driver is made for one device
// context by its entry in the driver table (PrinterDrivers.h) and lives as
// long as that context. The escapes reach it in this order: startDoc, then
// page for every NEWFRAME, then endDoc, or abortDoc at any point after
// startDoc. Results are the escapes' values: positive for success, an SP_
// error otherwise.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace win {

constexpr int kPrinterUnitsPerInch = 300;
// The printers' one font stands 10 characters and 6 lines to the inch.
constexpr int kPrinterCharWidth = 30;
constexpr int kPrinterLineHeight = 50;

struct PageSize {
    int width = 0, height = 0;  // device units
};

// One TextOut on the page: ANSI (Windows-1252) bytes at a device position.
struct PrintedText {
    int x = 0, y = 0;
    std::string ansi;
};
using PrintedPage = std::vector<PrintedText>;

// Asked while a driver works (at least once per page, between chunks of a
// long submission and while it waits for the printer): false when the
// application abandons the job. Asking it lets the application handle its
// messages, so a driver asks it often while it waits.
using KeepGoing = std::function<bool()>;

class PrinterDriver {
public:
    virtual ~PrinterDriver() = default;
    virtual PageSize pageSize() const = 0;
    // The baseline's distance from the top of a line in the font the
    // driver prints with, in device units (less than kPrinterLineHeight).
    virtual int fontAscent() const = 0;
    // The title is ANSI (Windows-1252) text.
    virtual int startDoc(const std::string &title, const KeepGoing &keepGoing) = 0;
    virtual int page(const PrintedPage &page, const KeepGoing &keepGoing) = 0;
    virtual int endDoc(const KeepGoing &keepGoing) = 0;
    // Drops the job: nothing of it is delivered.
    virtual void abortDoc() = 0;
    // Why the last call that failed failed, as a phrase a message can
    // carry ("the printer does not answer"); empty when there is nothing
    // to say beyond the failure.
    virtual std::string failure() const { return std::string(); }
};

}  // namespace win
