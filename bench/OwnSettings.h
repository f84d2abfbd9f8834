// SPDX-License-Identifier: MIT
// A benchmarked program's settings and state in an empty directory of the
// run's own, removed with it: no user setting is read, and no recovery
// copy that another run left is offered (its question would hold the
// benchmark's loop).
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench_settings {

class OwnSettings {
public:
    explicit OwnSettings(benchmark::State &state) {
        char dir[] = "/tmp/tamsa-bench-XXXXXX";
        if (!mkdtemp(dir)) {
            state.SkipWithError("no temporary directory");
            return;
        }
        dir_ = dir;
        setenv("XDG_CONFIG_HOME", dir, 1);
        setenv("XDG_STATE_HOME", dir, 1);
    }
    ~OwnSettings() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    OwnSettings(const OwnSettings &) = delete;
    OwnSettings &operator=(const OwnSettings &) = delete;
    // FALSE, the benchmark skipped, when no directory could be made.
    bool made() const { return !dir_.empty(); }

private:
    std::string dir_;
};

}  // namespace bench_settings
