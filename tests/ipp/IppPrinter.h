// SPDX-License-Identifier: MIT
// A real IPP printer for the CUPS driver's tests: Debian's ippeveprinter
// on a free loopback port, spooling what it receives into a temporary
// directory, started by the test and stopped by its process id on every
// way out (a crash of the test included: the printer gets SIGTERM when its
// parent dies). It advertises itself by its name through the Avahi daemon
// of with_private_daemons.sh, so that libcups finds it by name too.
#pragma once
#include <sys/types.h>

#include <string>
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

}  // namespace cupstest
