// SPDX-License-Identifier: MIT
#include "print-module/CupsLink.h"

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace win {
namespace {

constexpr long long kNever = std::numeric_limits<long long>::max();
// How often a wait on the printer comes back to see whether it should give
// up. libcups also takes it, without asking, as the longest pause it allows
// inside the IPP message of an answer: long enough for a printer on a busy
// machine or a slow network, short enough for a call that has been given up
// to end, and an answer cut short to be asked again, within a second.
constexpr double kWaitStepSeconds = 0.5;
// What cancelling a job may wait for the printer.
constexpr int kCancelLimitMs = 1000;
// How often the caller asks its abort procedure while a call runs.
constexpr auto kAskEvery = std::chrono::milliseconds(10);

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the caller and a call's thread share about the call.
struct CallState {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool abandoned = false;
};

}  // namespace

CupsLink::~CupsLink() {
    disconnect();
    cupsFreeDests(1, dest_);
}

CupsLink::Wait CupsLink::Run(std::shared_ptr<CupsLink> &link,
                             const std::function<void(CupsLink &)> &call,
                             const KeepGoing *keepGoing, int limitMs) {
    auto state = std::make_shared<CallState>();
    link->giveUpMs_ = kNever;
    link->heard();
    std::thread thread([link, state, call] {
        call(*link);
        bool abandoned = false;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->done = true;
            abandoned = state->abandoned;
        }
        state->ended.notify_all();
        // Given up: the job is cancelled from here, and the link goes with
        // the last reference, this thread's.
        if (abandoned) link->cancelJob();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(state->mutex);
            if (state->ended.wait_for(lock, kAskEvery, [&] { return state->done; })) break;
        }
        Wait why;
        if (keepGoing && !(*keepGoing)())
            why = Wait::Cancelled;
        else if (NowMs() - link->heardMs_ >= limitMs)
            why = Wait::NoAnswer;
        else
            continue;
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->done) break;
        state->abandoned = true;
        link->giveUpMs_ = 0;
        thread.detach();
        link.reset();
        return why;
    }
    thread.join();
    return Wait::Done;
}

void CupsLink::Abandon(std::shared_ptr<CupsLink> &link) {
    if (!link) return;
    std::thread([link = std::move(link)] { link->cancelJob(); }).detach();
}

// The printer's attributes are asked for on a new connection a second time
// when the first answer was broken (shorter than the length it announced,
// as a printer answering two such requests at once can send), unless the
// call has been given up meanwhile: the request changes nothing.
bool CupsLink::connect(int timeoutMs) {
    if (http_ && info_) return true;
    for (int attempt = 0; attempt < 2 && !info_ && NowMs() < giveUpMs_; ++attempt) {
        disconnect();
        http_ = cupsConnectDest(dest_, flags_, timeoutMs, nullptr, resource_, sizeof resource_,
                                nullptr, nullptr);
        if (!http_) return false;
        httpSetTimeout(http_, kWaitStepSeconds, OnWait, this);
        heard();
        info_ = cupsCopyDestInfo(http_, dest_);
    }
    return info_ != nullptr;
}

void CupsLink::heard() {
    heardMs_ = NowMs();
}

// A connection libcups has made non-blocking is being flushed: libcups
// reads what has come and drops the connection if the rest has not; to wait
// on there would be to wait for what a printer that has said all it will
// never sends, until the no-answer limit.
int CupsLink::OnWait(http_t *http, void *link) {
    if (!httpGetBlocking(http)) return 0;
    return NowMs() < static_cast<CupsLink *>(link)->giveUpMs_ ? 1 : 0;
}

// Over a connection of its own, before the one that may carry part of the
// document is cut off, so that the printer never takes the part it has
// received for a whole document.
void CupsLink::cancelJob() {
    giveUpMs_ = NowMs() + kCancelLimitMs;
    if (job > 0) {
        char resource[1024];
        if (http_t *other = cupsConnectDest(dest_, flags_, kCancelLimitMs, nullptr, resource,
                                            sizeof resource, nullptr, nullptr)) {
            httpSetTimeout(other, kWaitStepSeconds, OnWait, this);
            cupsCancelDestJob(other, dest_, job);
            httpClose(other);
        }
        job = 0;
    }
    disconnect();
}

void CupsLink::disconnect() {
    if (info_) cupsFreeDestInfo(info_);
    if (http_) httpClose(http_);
    info_ = nullptr;
    http_ = nullptr;
}

}  // namespace win
