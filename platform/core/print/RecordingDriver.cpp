// SPDX-License-Identifier: MIT
// The driver "RECORD": keeps the jobs in memory for tests, behind the hooks
// of win/testing/print.h. It draws nothing, so it needs none of the print
// module's libraries: its page is A4 unless a test sets another, and its
// font a pica whose baseline stands at four fifths of the line.
#include "core/print/PaperSize.h"
#include "core/print/PrinterDrivers.h"
#include "win/constants.h"
#include "win/testing/print.h"

namespace win {
namespace {

struct RecordSettings {
    std::vector<PrintTestJob> jobs;
    PageSize page;
    bool refuseStartDoc = false;
    int failNewFrame = 0;
    bool failEndDoc = false;
    std::function<void(int)> onPage;
};

RecordSettings &Settings() {
    static RecordSettings settings;
    return settings;
}

class RecordingDriver : public PrinterDriver {
public:
    RecordingDriver(std::string device, std::string port)
        : device_(std::move(device)), port_(std::move(port)) {}

    PageSize pageSize() const override {
        PageSize page = Settings().page;
        return page.width > 0 && page.height > 0 ? page : A4PaperSize();
    }

    int fontAscent() const override { return kPrinterLineHeight * 4 / 5; }

    int startDoc(const std::string &title, const KeepGoing &) override {
        if (Settings().refuseStartDoc) return SP_ERROR;
        Settings().jobs.push_back({device_, port_, title, {}, false, false});
        job_ = Settings().jobs.size() - 1;
        return 1;
    }

    int page(const PrintedPage &page, const KeepGoing &) override {
        int number = static_cast<int>(job().pages.size()) + 1;
        if (number == Settings().failNewFrame) return SP_ERROR;
        std::vector<PrintTestText> texts;
        for (const PrintedText &t : page) texts.push_back({t.x, t.y, t.ansi});
        job().pages.push_back(std::move(texts));
        if (Settings().onPage) Settings().onPage(number);
        return 1;
    }

    int endDoc(const KeepGoing &) override {
        if (Settings().failEndDoc) return SP_ERROR;
        job().ended = true;
        return 1;
    }

    void abortDoc() override { job().dropped = true; }

private:
    // By index: a handler may start another job, which moves the vector.
    PrintTestJob &job() { return Settings().jobs[job_]; }

    std::string device_, port_;
    size_t job_ = 0;
};

}  // namespace

std::unique_ptr<PrinterDriver> CreateRecordingDriver(const std::string &device,
                                                     const std::string &port) {
    return std::make_unique<RecordingDriver>(device, port);
}

}  // namespace win

using win::Settings;

const std::vector<PrintTestJob> &PrintTestJobs() {
    return Settings().jobs;
}
void PrintTestSetPage(int width, int height) {
    Settings().page = {width, height};
}
void PrintTestRefuseStartDoc(bool refuse) {
    Settings().refuseStartDoc = refuse;
}
void PrintTestFailNewFrame(int n) {
    Settings().failNewFrame = n;
}
void PrintTestFailEndDoc(bool fail) {
    Settings().failEndDoc = fail;
}
void PrintTestOnPage(std::function<void(int)> handler) {
    Settings().onPage = std::move(handler);
}
void PrintTestSetNoAnswerTimeout(int ms) {
    win::NoAnswerTimeoutMs() = ms > 0 ? ms : win::kNoAnswerTimeoutMs;
}
void PrintTestReset() {
    Settings() = win::RecordSettings{};
    win::NoAnswerTimeoutMs() = win::kNoAnswerTimeoutMs;
}
