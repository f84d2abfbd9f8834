// SPDX-License-Identifier: MIT
// A real IPP printer for the CUPS driver's tests: Debian's ippeveprinter
// on a free loopback port, spooling what it receives into a temporary
// directory, started by the test and stopped by its process id on every
// way out (a crash of the test included: the printer gets SIGTERM when its
// parent dies). It advertises itself by its name through the Avahi daemon
// of with_private_daemons.sh, so that libcups finds it by name too.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace cupstest {

// The IPP job-states of a cancelled, an aborted and a printed job.
constexpr int kJobCanceled = 7, kJobAborted = 8, kJobCompleted = 9;

struct ReceivedJob {
    int id = 0;
    std::string name;
    int state = 0;      // IPP job-state, as above
    std::string sides;  // the job's sides, when it was given one
};

struct PrinterSetup {
    // The document formats it takes (ippeveprinter's -f); its paper is
    // the program's default (Letter) and it prints one-sided.
    std::string formats = "application/pdf";
    // Instead: a printer of PDF whose paper is A4 and that prints on both
    // sides when a job asks.
    bool a4TwoSided = false;
    // What "prints" a document: true at once; false aborts the job.
    std::string command = "/bin/true";
};

class IppPrinter {
public:
    explicit IppPrinter(const std::string &name, const PrinterSetup &setup = {});
    ~IppPrinter();
    IppPrinter(const IppPrinter &) = delete;
    IppPrinter &operator=(const IppPrinter &) = delete;

    // False (with why()) when the printer did not come up in time.
    bool running() const { return pid_ > 0; }
    const std::string &why() const { return why_; }
    std::string uri() const;
    int port() const { return port_; }
    // Ends the printer process (SIGTERM, then SIGKILL if it lingers).
    void stop();
    // Stops the printer process where it stands (SIGSTOP), as a printer
    // that hangs: connections are still accepted, nothing is answered;
    // and lets it go on (SIGCONT).
    void freeze();
    void thaw();

    // Every job the printer knows, completed or not, oldest first.
    std::vector<ReceivedJob> jobs() const;
    // Waits up to timeoutMs for the job to end (canceled, aborted or
    // completed); its last state.
    int waitForEnd(int id, int timeoutMs) const;
    // The PDF documents spooled, as paths ("<job id>-<job name>.pdf").
    std::vector<std::string> spooled() const;

private:
    bool waitUntilListening(int timeoutMs);

    std::string name_;
    std::string spool_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::string why_;
};

// A loopback link to a printer that passes on what the printer says in
// pieces of pieceBytes, pausing pauseMs after each, as a busy machine or a
// slow network does; on its first connection it passes cutFirstAfter bytes
// at most (0: all), as a printer whose answer stops short of the length it
// announced. What goes to the printer passes at once. Its threads end with
// it.
struct LinkFaults {
    size_t pieceBytes = 65536;
    int pauseMs = 0;
    size_t cutFirstAfter = 0;
};

class PrinterLink {
public:
    PrinterLink(int printerPort, const LinkFaults &faults);
    ~PrinterLink();
    PrinterLink(const PrinterLink &) = delete;
    PrinterLink &operator=(const PrinterLink &) = delete;

    bool running() const { return listener_ >= 0; }
    // The printer's URI through the link.
    std::string uri() const;

private:
    void acceptAll();  // on acceptor_, which alone adds to relays_
    void relay(int client, size_t cutAfter);

    int printerPort_;
    LinkFaults faults_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> relays_;
};

}  // namespace cupstest
