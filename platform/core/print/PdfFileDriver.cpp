// SPDX-License-Identifier: MIT
// The driver "PDF": the job drawn into a PDF file. The device may be any
// name; the port is the file's path, "~" standing for the home directory.
//
// The file is written through the file layer, which stages it beside the
// old file and puts it in place when it is complete: it appears, whole,
// at ENDDOC. A job that is abandoned or fails leaves no new file and an
// older file of that name as it was.
#include <sys/stat.h>

#include <algorithm>

#include "core/files/DirectoryListing.h"
#include "core/print/PrintModule.h"
#include "core/print/PrinterDrivers.h"
#include "win/constants.h"
#include "win/kernel.h"

namespace win {
namespace {

std::string ExpandHome(const std::string &path) {
    if (path != "~" && path.rfind("~/", 0) != 0) return path;
    std::string home = HomeDirectory();
    return home.empty() ? path : home + path.substr(1);
}

// Writes the whole of bytes to path; false when any of it did not reach
// the disk (the file layer then keeps the old content).
bool WriteWholeFile(const std::string &path, const std::string &bytes) {
    struct stat status {};
    bool existed = ::stat(path.c_str(), &status) == 0;
    OFSTRUCT record{};
    int file = OpenFile(path.c_str(), &record, OF_CREATE | OF_WRITE);
    if (file < 0) return false;
    bool written = true;
    constexpr size_t kChunk = 0x8000;
    for (size_t at = 0; written && at < bytes.size(); at += kChunk) {
        WORD count = static_cast<WORD>(std::min(kChunk, bytes.size() - at));
        written = _lwrite(file, bytes.data() + at, count) == count;
    }
    bool closed = _lclose(file) == 0;
    if (written && closed) return true;
    // A file that did not exist before is created empty at once: take it away.
    if (!existed) OpenFile(path.c_str(), &record, OF_DELETE);
    return false;
}

class PdfFileDriver : public PrinterDriver {
public:
    PdfFileDriver(const PrintModuleTable &module, std::string path)
        : module_(module), path_(std::move(path)), size_(module.systemPaperSize()) {}

    PageSize pageSize() const override { return size_; }
    int fontAscent() const override { return module_.fontAscent(); }

    int startDoc(const std::string &title, const KeepGoing &) override {
        pages_ = module_.createPdfPages(size_, title);
        return pages_ && pages_->ok() ? 1 : SP_OUTOFMEMORY;
    }

    int page(const PrintedPage &page, const KeepGoing &) override {
        return pages_ && pages_->addPage(page) ? 1 : SP_OUTOFMEMORY;
    }

    int endDoc(const KeepGoing &) override {
        bool done = pages_ && pages_->finish() && WriteWholeFile(path_, pages_->bytes());
        pages_.reset();
        return done ? 1 : SP_OUTOFDISK;
    }

    void abortDoc() override { pages_.reset(); }

private:
    const PrintModuleTable &module_;
    std::string path_;
    PageSize size_;
    std::unique_ptr<PdfPages> pages_;
};

}  // namespace

std::unique_ptr<PrinterDriver> CreatePdfFileDriver(const std::string &, const std::string &port) {
    if (port.empty()) return nullptr;
    const PrintModuleTable *module = PrintModule();
    if (!module) return nullptr;
    return std::make_unique<PdfFileDriver>(*module, ExpandHome(port));
}

}  // namespace win
