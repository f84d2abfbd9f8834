// SPDX-License-Identifier: MIT
// Sections: a free port and a probe of it; starting and stopping the
// printer; what it holds (its jobs over IPP, its spooled files); the link
// with faults.
#include "ipp/IppPrinter.h"

#include <cups/cups.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace cupstest {
namespace {

using Clock = std::chrono::steady_clock;

// Port 0 here lets the system choose when the address is bound. Address and port are stored in
// network byte order, and the loopback address keeps the sockets off the real network.
sockaddr_in LoopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// A port no one listens on now: the system's choice for a socket bound to 0.
int FreeLoopbackPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    int port = 0;
    // The socket is bound but never listens; getsockname reads back the port the system picked. If
    // either call fails the result is 0. The port is free again after the close, so it is a likely
    // choice and not a reservation.
    if (bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

// Probes with a full TCP connection that is closed without sending anything, so the listening
// program sees an empty connection. A failure of any kind counts as not accepting.
bool Accepts(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackAddress(port);
    bool ok = connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    close(s);
    return ok;
}

}  // namespace

// ippeveprinter takes a paper and the sides only from an attributes file
// (which then also names the formats).
const char kA4TwoSidedAttributes[] = R"(ATTR mimeMediaType document-format-supported application/pdf
ATTR mimeMediaType document-format-default application/pdf
ATTR keyword sides-supported one-sided,two-sided-long-edge,two-sided-short-edge
ATTR keyword sides-default one-sided
ATTR keyword media-supported iso_a4_210x297mm,na_letter_8.5x11in
ATTR keyword media-default iso_a4_210x297mm
ATTR collection media-col-default {
  MEMBER collection media-size {
    MEMBER integer x-dimension 21000
    MEMBER integer y-dimension 29700
  }
  MEMBER keyword media-size-name iso_a4_210x297mm
}
)";

IppPrinter::IppPrinter(const std::string &name, const PrinterSetup &setup) : name_(name) {
    // mkdtemp overwrites the X's in place, so this has to be a writable array. The log, attributes
    // and keys paths derived from it lie beside the directory, not in it, so the destructor has to
    // name each one.
    char pattern[] = "/tmp/tamsa-ipp-XXXXXX";
    if (!mkdtemp(pattern)) {
        why_ = "no spool directory";
        return;
    }
    spool_ = pattern;
    std::string log = spool_ + ".log";
    std::string attributes = spool_ + ".conf", keys = spool_ + ".keys";
    mkdir(keys.c_str(), 0700);
    if (setup.a4TwoSided) {
        int out = open(attributes.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The size less one leaves out the string's closing NUL. A short write counts as a failure
        // too, so the printer never starts on half a file.
        bool written =
            out >= 0 && write(out, kA4TwoSidedAttributes, sizeof kA4TwoSidedAttributes - 1) ==
                            static_cast<ssize_t>(sizeof kA4TwoSidedAttributes - 1);
        if (out >= 0) close(out);
        if (!written) {
            why_ = "no attributes file";
            return;
        }
    }
    // The free port may be taken by another program before the printer binds
    // it; the printer then exits at once and another port is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = FreeLoopbackPort();
        std::string port = std::to_string(port_);
        // Taken before the fork, so that the child can tell whether its parent is still the same
        // process.
        pid_t parent = getpid();
        pid_t child = fork();
        if (child == 0) {
            // The death signal covers only a parent that dies after this call; the getppid check
            // catches one that died between fork and here. Linux ties the signal to the thread
            // that forked, so that thread has to outlive the printer.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(127);
            // Truncated at each attempt, so the log holds only the output of the latest one.
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            // "-c true": a document is "printed" at once instead of over
            // seconds. -K: its TLS keys of its own, for ipps.
            std::vector<const char *> argv = {
                "ippeveprinter", "-d", spool_.c_str(),        "-k", "-p",        port.c_str(), "-n",
                "localhost",     "-c", setup.command.c_str(), "-K", keys.c_str()};
            // Without an Avahi daemon (see with_private_daemons.sh) it
            // must not advertise itself.
            if (std::getenv("TAMSA_TEST_NO_DNSSD")) argv.insert(argv.end(), {"-r", "off"});
            // The two options exclude each other: with a4TwoSided set, setup.formats is not used.
            if (setup.a4TwoSided)
                argv.insert(argv.end(), {"-a", attributes.c_str()});
            else
                argv.insert(argv.end(), {"-f", setup.formats.c_str()});
            argv.push_back(name_.c_str());
            argv.push_back(nullptr);
            execvp("ippeveprinter", const_cast<char **>(argv.data()));
            // Reached only when execvp fails. The parent then sees a child that exited and tries
            // again. _exit skips the exit handlers and buffered output copied from the test.
            _exit(127);
        }
        pid_ = child;
        if (child > 0 && waitUntilListening(60000)) return;
        why_ = "ippeveprinter did not start on port " + port + " (log: " + log + ")";
        // Read before stop(), which resets pid_ as well. It is negative when fork failed or the
        // printer exited, and both lead to another attempt. A printer that is alive but silent for
        // the whole minute is stopped and not retried. why_ keeps its text even if a later attempt
        // succeeds, so running() is what tells success.
        bool exited = pid_ < 0;
        stop();
        if (!exited) return;
    }
}

IppPrinter::~IppPrinter() {
    stop();
    // Empty only when mkdtemp failed, and then there is nothing to remove. The printer is stopped
    // first so that it no longer writes into the directory being deleted.
    if (!spool_.empty()) {
        std::string command = "rm -rf '" + spool_ + "' '" + spool_ + ".log' '" + spool_ +
                              ".conf' '" + spool_ + ".keys'";
        if (std::system(command.c_str()) != 0) {
        }
    }
}

bool IppPrinter::waitUntilListening(int timeoutMs) {
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        int status = 0;
        // Looking for an exit on each round ends the wait at once instead of at the timeout.
        // waitpid has reaped the child by then, so its number may be reused and must be forgotten.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (Accepts(port_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void IppPrinter::freeze() {
    // The guard matters: kill with -1 would signal every process the user is allowed to signal.
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void IppPrinter::thaw() {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

void IppPrinter::stop() {
    // Makes repeated calls harmless, such as a test's own stop() followed by the destructor's.
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);  // a frozen printer takes no SIGTERM
    kill(pid_, SIGTERM);
    auto end = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    // waitpid gives 0 while the printer still runs. After five seconds SIGKILL, which can't be
    // ignored, makes the blocking wait below short.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
}

std::string IppPrinter::uri() const {
    return "ipp://localhost:" + std::to_string(port_) + "/ipp/print";
}

// Asks the printer anew on each call. A failed connection gives an empty list, which looks the
// same as a printer without jobs.
std::vector<ReceivedJob> IppPrinter::jobs() const {
    std::vector<ReceivedJob> found;
    http_t *http = httpConnect2("localhost", port_, nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr);
    if (!http) return found;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri().c_str());
    // Without this, Get-Jobs returns only the jobs not yet completed.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    const char *wanted[] = {"job-id", "job-name", "job-state", "sides"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                  wanted);
    // cupsDoRequest frees the request, so only the response is deleted below.
    ipp_t *response = cupsDoRequest(http, request, "/ipp/print");
    bool inJob = false;  // each job's attributes are a group of their own
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // libcups puts a nameless separator between groups. For job-id 1, job-name, separator,
        // job-id 2, the separator clears inJob and the second job-id opens a second entry.
        if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a)) {
            inJob = false;
            continue;
        }
        if (!inJob) found.emplace_back();
        inJob = true;
        std::string attribute = ippGetName(a);
        if (attribute == "job-id") found.back().id = ippGetInteger(a, 0);
        if (attribute == "job-name") found.back().name = ippGetString(a, 0, nullptr);
        if (attribute == "job-state") found.back().state = ippGetInteger(a, 0);
        if (attribute == "sides") found.back().sides = ippGetString(a, 0, nullptr);
    }
    ippDelete(response);
    httpClose(http);
    std::sort(found.begin(), found.end(),
              [](const ReceivedJob &a, const ReceivedJob &b) { return a.id < b.id; });
    return found;
}

// Asks at least once, even with a timeout of 0. The result is 0 if the job was never seen, and its
// last unfinished state if time ran out.
int IppPrinter::waitForEnd(int id, int timeoutMs) const {
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int state = 0;
    do {
        for (const ReceivedJob &job : jobs())
            if (job.id == id) state = job.state;
        // The final states are the highest: 7, 8 and 9 return, while 5 (processing) is polled
        // again.
        if (state >= IPP_JSTATE_CANCELED) return state;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < end);
    return state;
}

std::vector<std::string> IppPrinter::spooled() const {
    std::vector<std::string> files;
    if (DIR *dir = opendir(spool_.c_str())) {
        while (dirent *e = readdir(dir))
            if (std::string name = e->d_name; name.size() > 4 && name.ends_with(".pdf"))
                files.push_back(spool_ + "/" + name);
        closedir(dir);
    }
    // Sorted as text, not by job number: "10-a.pdf" comes before "2-a.pdf".
    std::sort(files.begin(), files.end());
    return files;
}

// --- the link with faults ---------------------------------------------------

namespace {

// send may take only part of the data, so it repeats from where it stopped. MSG_NOSIGNAL turns a
// closed peer into an error return instead of a SIGPIPE that would end the test.
bool SendAll(int fd, const char *data, ssize_t count) {
    while (count > 0) {
        ssize_t sent = send(fd, data, static_cast<size_t>(count), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        count -= sent;
    }
    return true;
}

}  // namespace

PrinterLink::PrinterLink(int printerPort, const LinkFaults &faults)
    : printerPort_(printerPort), faults_(faults) {
    // Close-on-exec keeps a printer started later from inheriting the socket and holding it open.
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    if (bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(s, 16) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        close(s);
        return;
    }
    listener_ = s;
    port_ = ntohs(address.sin_port);
    // Started last, because the thread reads listener_ at once. After a failure above, no thread
    // exists and running() is false.
    acceptor_ = std::thread([this] { acceptAll(); });
}

// The threads see stopping_ within a tenth of a second; no relay starts
// once the accepting thread has ended.
PrinterLink::~PrinterLink() {
    stopping_ = true;
    // Joined before relays_ is walked, since that vector has no lock and the accepting thread adds
    // to it.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread &relay : relays_) relay.join();
    if (listener_ >= 0) close(listener_);
}

std::string PrinterLink::uri() const {
    return "ipp://localhost:" + std::to_string(port_) + "/ipp/print";
}

void PrinterLink::acceptAll() {
    while (!stopping_) {
        pollfd wait = {listener_, POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) continue;
        int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Ended relays stay in the vector until the destructor, so it is empty only for the first
        // accepted connection.
        size_t cutAfter = relays_.empty() ? faults_.cutFirstAfter : 0;
        relays_.emplace_back([this, client, cutAfter] { relay(client, cutAfter); });
    }
}

void PrinterLink::relay(int client, size_t cutAfter) {
    int printer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(printerPort_);
    if (connect(printer, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        close(printer);
        close(client);
        return;
    }
    // Holds a full piece from the printer as well as the larger reads from the client.
    std::vector<char> buffer(std::max<size_t>(faults_.pieceBytes, 65536));
    bool up = true, down = true;  // the directions still open
    size_t passed = 0;            // from the printer
    auto nextPiece = Clock::now();
    while ((up || down) && !stopping_) {
        auto now = Clock::now();
        bool paused = now < nextPiece;
        // A direction that is closed, or paused, is not polled.
        pollfd fds[2] = {{up ? client : -1, POLLIN, 0},
                         {down && !paused ? printer : -1, POLLIN, 0}};
        auto untilPiece = std::chrono::duration_cast<std::chrono::milliseconds>(nextPiece - now);
        // The cast drops fractions, so 0.4 ms left would give 0 and a busy loop; adding one gives
        // 1. With 250 ms left the cap gives 100, so stopping_ is still noticed in time.
        int waitMs = paused ? std::min(static_cast<int>(untilPiece.count()) + 1, 100) : 100;
        if (poll(fds, 2, waitMs) <= 0) continue;
        if (fds[0].revents) {
            ssize_t n = recv(client, buffer.data(), buffer.size(), 0);
            if (n <= 0 || !SendAll(printer, buffer.data(), n)) {
                // Passes the client's end of sending on to the printer, while the answer can still
                // flow back.
                shutdown(printer, SHUT_WR);
                up = false;
            }
        }
        if (fds[1].revents) {
            size_t want = faults_.pieceBytes;
            // With pieceBytes 1000 and cutAfter 2500 the reads are at most 1000, 1000 and 500.
            // passed can't exceed cutAfter, and the direction closes when they are equal, so the
            // subtraction never wraps.
            if (cutAfter > 0) want = std::min(want, cutAfter - passed);
            ssize_t n = recv(printer, buffer.data(), want, 0);
            if (n <= 0 || !SendAll(client, buffer.data(), n)) {
                shutdown(client, SHUT_WR);
                down = false;
            }
            passed += n > 0 ? static_cast<size_t>(n) : 0;
            // Cut short: the rest is never passed on, the connection stays.
            if (cutAfter > 0 && passed == cutAfter) down = false;
            // Counted from the end of sending. While paused, the printer's data waits in the
            // kernel and the client's data still passes.
            nextPiece = Clock::now() + std::chrono::milliseconds(faults_.pauseMs);
        }
    }
    close(printer);
    close(client);
}

}  // namespace cupstest
