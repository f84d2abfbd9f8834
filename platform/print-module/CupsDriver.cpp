// SPDX-License-Identifier: MIT
// The driver "CUPS": the job rendered as PDF and submitted to a CUPS
// destination. The device is the destination's name, or an ipp:// or
// ipps:// URI of a printer, or empty for CUPS's default destination. When
// no destination has the device's name, the port is tried the same way, so
// that an entry that names the queue where the port stands
// (Office,CUPS,queue) prints too. Nothing here runs a shell or a command:
// the names reach libcups and nothing else.
//
// STARTDOC creates the job (titled by STARTDOC's text, with the options the
// user saved for the destination), so a printer that cannot be reached or
// refuses jobs is known before any page is drawn; the pages are drawn into
// memory and sent at ENDDOC. A job abandoned before it is complete is
// cancelled on the printer: it never receives a whole document. ENDDOC
// succeeds only when the printer has taken the document and has not
// aborted the job.
//
// Every call on the printer runs beside the application (CupsLink.h): the
// abort procedure is asked all the while, and a printer that is not heard
// from for the no-answer limit ends the job, "the printer does not answer".
//
// Sections: the calls on the printer (job, document, its outcome); the
// driver; the table's create function.
#include "print-module/CupsDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/text/Windows1252.h"
#include "print-module/CairoPdfPages.h"
#include "print-module/CupsDestination.h"
#include "print-module/CupsLink.h"
#include "print-module/PrinterFont.h"
#include "print-module/SystemPaperSize.h"
#include "win/constants.h"

namespace win {
namespace {

constexpr int kConnectTimeoutMs = 5000;
// What setting the driver up (the printer's attributes, for its paper)
// may keep the application waiting: nothing can be pressed then. A
// printer that answers later still gets the job, on the system's paper.
constexpr int kSetUpLimitMs = 2000;
// How long a job the printer has taken is watched for the printer's
// verdict while it is still pending or processing.
constexpr auto kOutcomeWatch = std::chrono::milliseconds(1000);
constexpr size_t kChunk = 64 * 1024;
// What a cancel keeps the application waiting: a printer that answers
// does so at once.
constexpr int kCancelWaitMs = 1000;

const char kNoAnswer[] = "the printer does not answer";

bool Succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// --- the calls on the printer -----------------------------------------------
// Each leaves its escape value in link.result.

void CreateJob(CupsLink &link, const std::string &title) {
    link.result = SP_ERROR;
    if (!link.connect(kConnectTimeoutMs)) return;
    cups_option_t *options = nullptr;
    int count = SupportedSavedOptions(link.http(), link.dest(), link.info(), &options);
    int id = 0;
    ipp_status_t status = cupsCreateDestJob(link.http(), link.dest(), link.info(), &id,
                                            title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (!Succeeded(status) || id <= 0) return;
    link.job = id;
    link.result = 1;
}

// The job's IPP job-state as the printer tells it; 0 when it answers
// without one (a printer that keeps no record of finished jobs), -1 when
// it does not answer.
int JobState(CupsLink &link) {
    char host[256], uri[1024];
    httpGetHostname(link.http(), host, sizeof host);
    httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri,
                    httpIsEncrypted(link.http()) ? "ipps" : "ipp", nullptr, host,
                    httpAddrPort(httpGetAddress(link.http())), link.resource());
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", link.job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "job-state");
    ipp_t *response = cupsDoRequest(link.http(), request, link.resource());
    if (!response) return -1;
    ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    int result = state && Succeeded(ippGetStatusCode(response)) ? ippGetInteger(state, 0) : 0;
    ippDelete(response);
    return result;
}

// After the document is in: an aborted or cancelled job was not printed. A
// printer that cannot print what it took says so at once, so a job still
// pending or processing is asked about for a moment only, then taken as
// printed. The result is 1, or the job-state that failed it, or -1.
int WatchOutcome(CupsLink &link) {
    auto end = std::chrono::steady_clock::now() + kOutcomeWatch;
    for (;;) {
        int state = JobState(link);
        if (state < 0 || state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED) return state;
        if (state == 0 || state >= IPP_JSTATE_COMPLETED || std::chrono::steady_clock::now() >= end)
            return 1;
        link.heard();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void SendDocument(CupsLink &link, const std::string &title, const std::string &pdf) {
    link.result = SP_ERROR;
    if (cupsStartDestDocument(link.http(), link.dest(), link.info(), link.job, title.c_str(),
                              CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE)
        return;
    for (size_t at = 0; at < pdf.size(); at += kChunk) {
        size_t count = std::min(kChunk, pdf.size() - at);
        if (cupsWriteRequestData(link.http(), pdf.data() + at, count) != HTTP_STATUS_CONTINUE)
            return;
        link.heard();
    }
    if (!Succeeded(cupsFinishDestDocument(link.http(), link.dest(), link.info()))) return;
    link.heard();
    link.result = WatchOutcome(link);
}

// --- the driver -------------------------------------------------------------

class CupsDriver : public PrinterDriver {
public:
    // A printer named by its URI, or found on the network rather than on
    // a CUPS server, is reached directly; a destination of the CUPS server
    // through that server.
    CupsDriver(cups_dest_t *dest, bool direct, int noAnswerMs) : noAnswerMs_(noAnswerMs) {
        unsigned flags = direct ? CUPS_DEST_FLAGS_DEVICE : CUPS_DEST_FLAGS_NONE;
        cups_dest_t *spare = nullptr;  // for a link of its own if this one is given up
        cupsCopyDest(dest, 0, &spare);
        link_ = std::make_shared<CupsLink>(dest, flags);
        auto paper = std::make_shared<PageSize>();
        auto setUp = [paper](CupsLink &link) {
            link.connect(kSetUpLimitMs);
            *paper = DestinationPaperSize(link.http(), link.dest(), link.info());
        };
        if (CupsLink::Run(link_, setUp, nullptr, kSetUpLimitMs) == CupsLink::Wait::Done) {
            size_ = *paper;
            cupsFreeDests(1, spare);
        } else {
            size_ = SystemPaperSize();
            if (spare) link_ = std::make_shared<CupsLink>(spare, flags);
        }
    }

    ~CupsDriver() override { CupsLink::Abandon(link_); }

    PageSize pageSize() const override { return size_; }
    int fontAscent() const override { return PrinterFont::Get().ascent(); }
    std::string failure() const override { return failure_; }

    int startDoc(const std::string &title, const KeepGoing &keepGoing) override {
        failure_.clear();
        title_ = title;
        // IPP names are UTF-8.
        int result =
            run([name = AnsiToUtf8(title)](CupsLink &link) { CreateJob(link, name); }, keepGoing);
        if (result <= 0) return result;
        pages_ = CreateCairoPdfPages(size_, title_);
        return pages_ && pages_->ok() ? 1 : SP_OUTOFMEMORY;
    }

    int page(const PrintedPage &page, const KeepGoing &) override {
        return pages_ && pages_->addPage(page) ? 1 : SP_OUTOFMEMORY;
    }

    int endDoc(const KeepGoing &keepGoing) override {
        failure_.clear();
        if (!pages_ || !pages_->finish()) return SP_OUTOFMEMORY;
        auto pdf = std::make_shared<const std::string>(pages_->bytes());
        pages_.reset();
        int result = run(
            [name = AnsiToUtf8(title_), pdf](CupsLink &link) { SendDocument(link, name, *pdf); },
            keepGoing);
        if (result == IPP_JSTATE_ABORTED || result == IPP_JSTATE_CANCELED) {
            failure_ = result == IPP_JSTATE_ABORTED ? "the printer aborted the job"
                                                    : "the job was cancelled at the printer";
            return SP_ERROR;
        }
        if (result > 0) link_->job = 0;  // printed: nothing to cancel
        return result > 0 ? 1 : result;
    }

    // The printer is told at once, as the next job may depend on it (a
    // printer that takes one job at a time); a printer that does not
    // answer is not waited for.
    void abortDoc() override {
        pages_.reset();
        if (link_ && link_->job > 0)
            CupsLink::Run(
                link_, [](CupsLink &link) { link.cancelJob(); }, nullptr, kCancelWaitMs);
    }

private:
    // The call's result, SP_APPABORT when the job was abandoned during it,
    // SP_ERROR when the printer did not answer or the link is gone.
    int run(const std::function<void(CupsLink &)> &call, const KeepGoing &keepGoing) {
        if (!link_) {
            failure_ = kNoAnswer;
            return SP_ERROR;
        }
        if (!keepGoing()) return SP_APPABORT;
        switch (CupsLink::Run(link_, call, &keepGoing, noAnswerMs_)) {
            case CupsLink::Wait::Done:
                return link_->result;
            case CupsLink::Wait::Cancelled:
                return SP_APPABORT;
            case CupsLink::Wait::NoAnswer:
                failure_ = kNoAnswer;
                return SP_ERROR;
        }
        return SP_ERROR;
    }

    std::shared_ptr<CupsLink> link_;  // empty once given up
    int noAnswerMs_;
    PageSize size_;
    std::string title_;
    std::unique_ptr<PdfPages> pages_;
    std::string failure_;
};

}  // namespace

std::unique_ptr<PrinterDriver> CreateLibcupsDriver(const std::string &device,
                                                   const std::string &port, int noAnswerMs) {
    for (const std::string *name : {&device, &port}) {
        if (name == &port && port.empty()) break;
        cups_dest_t *dest = FindDestination(*name);
        if (!dest) continue;
        // A destination found on the network (DNS-SD) has no queue on a
        // server: its printer is reached directly.
        bool direct = IsPrinterUri(*name) ||
                      !cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
        return std::make_unique<CupsDriver>(dest, direct, noAnswerMs);
    }
    return nullptr;
}

}  // namespace win
