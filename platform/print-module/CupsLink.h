// SPDX-License-Identifier: MIT
// The CUPS driver's hold on its printer: the destination, the connection
// and the job, and the threads that talk over it, so that no wait on the
// printer ever holds the thread that runs the application.
//
// Every libcups call of a job runs on a thread of its own (CupsLink::Run)
// while the calling thread waits for it, asking the application's abort
// procedure every few hundredths of a second (which keeps its messages
// flowing). When the application abandons the job, or the printer has not
// been heard from for the no-answer limit, the caller stops waiting at
// once: the call's thread is left to end its call (its waits give up
// within a second), then cancels the job on the printer and lets the link
// go. A link that has been given up is never used by the caller again.
#pragma once
#include <cups/cups.h>

#include <atomic>
#include <functional>
#include <memory>

#include "core/print/PrinterDriver.h"

namespace win {

class CupsLink {
public:
    // Takes the destination (freed with the link).
    CupsLink(cups_dest_t *dest, unsigned flags) : dest_(dest), flags_(flags) {}
    ~CupsLink();
    CupsLink(const CupsLink &) = delete;
    CupsLink &operator=(const CupsLink &) = delete;

    enum class Wait { Done, Cancelled, NoAnswer };
    // Runs call(link) on a thread of its own; Done when it ended, or why
    // the caller stopped waiting (keepGoing said stop, or nothing was
    // heard from the printer for limitMs). keepGoing may be nullptr. After
    // anything but Done, link is no longer the caller's (it is empty). The
    // call may outlive the caller's wait: it holds copies of what it needs,
    // never references to the caller's things, and leaves its result in
    // the link.
    static Wait Run(std::shared_ptr<CupsLink> &link, const std::function<void(CupsLink &)> &call,
                    const KeepGoing *keepGoing, int limitMs);
    // Cancels the job (if one is open) on a thread of its own, closes the
    // connection and lets the link go; link is empty afterwards.
    static void Abandon(std::shared_ptr<CupsLink> &link);

    // For the calls, on the call's thread.
    bool connect(int timeoutMs);
    // Cancels the job, if one is open, and closes the connection: waits a
    // second at most for the printer.
    void cancelJob();
    // Something arrived from the printer or went to it: the silence the
    // no-answer limit measures starts again.
    void heard();
    cups_dest_t *dest() const { return dest_; }
    http_t *http() const { return http_; }
    cups_dinfo_t *info() const { return info_; }
    const char *resource() const { return resource_; }
    int job = 0;     // the job's id on the printer, 0 while there is none
    int result = 0;  // what the last call left for its caller

private:
    // libcups's timeout callback: 1 to go on waiting, 0 to give up.
    static int OnWait(http_t *http, void *link);
    void disconnect();

    cups_dest_t *dest_;
    unsigned flags_;
    http_t *http_ = nullptr;
    cups_dinfo_t *info_ = nullptr;
    char resource_[1024] = "";
    // Steady-clock milliseconds: the last time the printer was heard from,
    // and the moment after which every wait gives up.
    std::atomic<long long> heardMs_{0};
    std::atomic<long long> giveUpMs_{0};
};

}  // namespace win
