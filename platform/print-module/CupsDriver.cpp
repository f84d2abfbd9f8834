// The driver "CUPS": the job rendered as PDF and submitted to a CUPS
// destination. The device is the destination's name, or an ipp:// or
// ipps:// URI of a printer, or empty for CUPS's default destination. When
// no destination has the device's name, the port is tried the same way, so
// that an entry that names the queue where the port stands
// (Office,CUPS,queue) prints too. Nothing here runs a shell or a command:
// the names reach libcups and nothing else.
//
// STARTDOC creates the job (titled by STARTDOC's text), so a printer that
// cannot be reached or refuses jobs is known before any page is drawn; the
// pages are drawn into memory and sent at ENDDOC in chunks, the abort
// procedure asked between them. A job abandoned before it is complete is
// cancelled on the printer: it never receives a whole document.
//
// Sections: finding the destination; the driver (page size, job, pages,
// submission, cancel, connection); the table's create function.
#include "print-module/CupsDriver.h"

#include <cups/cups.h>

#include <algorithm>

#include "core/print/PaperSize.h"
#include "print-module/CairoPdfPages.h"
#include "print-module/PrinterFont.h"
#include "print-module/SystemPaperSize.h"
#include "win/constants.h"

namespace win {
namespace {

constexpr int kConnectTimeoutMs = 5000;
constexpr size_t kChunk = 64 * 1024;

bool IsPrinterUri(const std::string &device) {
    return device.rfind("ipp://", 0) == 0 || device.rfind("ipps://", 0) == 0;
}

cups_dest_t *FindDestination(const std::string &device) {
    if (device.empty()) return cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (IsPrinterUri(device)) return cupsGetDestWithURI(nullptr, device.c_str());
    return cupsGetNamedDest(CUPS_HTTP_DEFAULT, device.c_str(), nullptr);
}

bool Succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

class CupsDriver : public PrinterDriver {
public:
    // A printer named by its URI is reached directly; a destination of the
    // CUPS server through that server.
    CupsDriver(cups_dest_t *dest, bool direct)
        : dest_(dest), flags_(direct ? CUPS_DEST_FLAGS_DEVICE : CUPS_DEST_FLAGS_NONE) {
        size_ = SystemPaperSize();
        cups_size_t media{};
        if (connect() && cupsGetDestMediaDefault(http_, dest_, info_, 0, &media) &&
            media.width > 0 && media.length > 0)
            size_ = PageSizeFromHundredthsOfMm(media.width, media.length);
    }

    ~CupsDriver() override {
        disconnect();
        cupsFreeDests(1, dest_);
    }

    PageSize pageSize() const override { return size_; }
    int fontAscent() const override { return PrinterFont::Get().ascent(); }

    int startDoc(const std::string &title) override {
        title_ = title;
        if (!connect()) return SP_ERROR;
        int id = 0;
        if (!Succeeded(cupsCreateDestJob(http_, dest_, info_, &id, title_.c_str(), 0, nullptr)) ||
            id <= 0)
            return SP_ERROR;
        job_ = id;
        pages_ = CreateCairoPdfPages(size_);
        return pages_ && pages_->ok() ? 1 : SP_OUTOFMEMORY;
    }

    int page(const PrintedPage &page, const KeepGoing &) override {
        return pages_ && pages_->addPage(page) ? 1 : SP_OUTOFMEMORY;
    }

    int endDoc(const KeepGoing &keepGoing) override {
        if (!pages_ || !pages_->finish()) return SP_OUTOFMEMORY;
        if (cupsStartDestDocument(http_, dest_, info_, job_, title_.c_str(), CUPS_FORMAT_PDF, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE)
            return SP_ERROR;
        const std::string &pdf = pages_->bytes();
        for (size_t at = 0; at < pdf.size(); at += kChunk) {
            if (at > 0 && !keepGoing()) {
                cancelDuringSubmission();
                return SP_APPABORT;
            }
            size_t count = std::min(kChunk, pdf.size() - at);
            if (cupsWriteRequestData(http_, pdf.data() + at, count) != HTTP_STATUS_CONTINUE)
                return SP_ERROR;
        }
        if (!Succeeded(cupsFinishDestDocument(http_, dest_, info_))) return SP_ERROR;
        job_ = 0;
        pages_.reset();
        return 1;
    }

    void abortDoc() override {
        pages_.reset();
        if (job_ > 0 && connect()) cupsCancelDestJob(http_, dest_, job_);
        job_ = 0;
    }

private:
    // The job is cancelled over a connection of its own before the request
    // that carries the document is cut off, so that the printer never takes
    // the part it has received for a whole document.
    void cancelDuringSubmission() {
        char resource[1024];
        if (http_t *other = cupsConnectDest(dest_, flags_, kConnectTimeoutMs, nullptr, resource,
                                            sizeof resource, nullptr, nullptr)) {
            cupsCancelDestJob(other, dest_, job_);
            httpClose(other);
        }
        job_ = 0;
        disconnect();
    }

    bool connect() {
        if (http_ && info_) return true;
        disconnect();
        char resource[1024];
        http_ = cupsConnectDest(dest_, flags_, kConnectTimeoutMs, nullptr, resource,
                                sizeof resource, nullptr, nullptr);
        if (http_) info_ = cupsCopyDestInfo(http_, dest_);
        return http_ && info_;
    }

    void disconnect() {
        if (info_) cupsFreeDestInfo(info_);
        if (http_) httpClose(http_);
        info_ = nullptr;
        http_ = nullptr;
    }

    cups_dest_t *dest_;
    unsigned flags_;
    http_t *http_ = nullptr;
    cups_dinfo_t *info_ = nullptr;
    PageSize size_;
    std::string title_;
    int job_ = 0;
    std::unique_ptr<PdfPages> pages_;
};

}  // namespace

std::unique_ptr<PrinterDriver> CreateLibcupsDriver(const std::string &device,
                                                   const std::string &port) {
    if (cups_dest_t *dest = FindDestination(device))
        return std::make_unique<CupsDriver>(dest, IsPrinterUri(device));
    if (cups_dest_t *dest = port.empty() ? nullptr : FindDestination(port))
        return std::make_unique<CupsDriver>(dest, IsPrinterUri(port));
    return nullptr;
}

}  // namespace win
