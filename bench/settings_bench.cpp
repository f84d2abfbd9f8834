// SPDX-License-Identifier: MIT
// What the settings dialogs cost: one key written to the profile (read,
// edit, written beside the old file, flushed, renamed, the directory
// flushed), in a profile of a few lines and in one of a thousand; and one
// step of a colour bar's dragged thumb in the running Colours dialog (the
// procedure moves the thumb and draws the sample, then every paint it
// caused is done).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "EditorState.h"
#include "frame/Commands.h"
#include "headless/Headless.h"
#include "win/win.h"

namespace {

// A profile directory of the benchmark's own, removed afterwards.
class ScratchProfile {
public:
    ScratchProfile() {
        char dir[] = "/tmp/tamsa-bench-XXXXXX";
        if (mkdtemp(dir)) dir_ = dir;
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        setenv("XDG_STATE_HOME", dir_.c_str(), 1);  // no recovery copy offered
    }
    ~ScratchProfile() {
        if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    bool ok() const { return !dir_.empty(); }
    void write(const std::string &text) const {
        std::system(("mkdir -p '" + dir_ + "/tamsa-edit'").c_str());
        std::ofstream(dir_ + "/tamsa-edit/win.ini") << text;
    }

private:
    std::string dir_;
};

void BM_WriteProfileKey(benchmark::State &state) {
    ScratchProfile profile;
    if (!profile.ok()) return state.SkipWithError("no temporary directory");
    std::string text = "[windows]\ndevice=Office,OFFDRV,LPT1:\n";
    for (int i = 0; i < state.range(0); ++i) text += "key" + std::to_string(i) + "=value\n";
    profile.write(text + "[TamsaEdit]\ndefmode=insert\n");
    bool insert = false;
    for (auto _ : state) {
        insert = !insert;
        if (!WriteProfileString("TamsaEdit", "defmode", insert ? "insert" : "overwrite"))
            return state.SkipWithError("the profile could not be written");
    }
}
BENCHMARK(BM_WriteProfileKey)->ArgName("lines")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ColorThumbTrackStep(benchmark::State &state) {
    ScratchProfile profile;
    if (!profile.ok()) return state.SkipWithError("no temporary directory");
    std::memset(&editor, 0, sizeof editor);
    headless::Start(640 + 17, 420);
    bool ran = false;
    headless::Script({[] { PostMessage(editor.frame.mainWindow, WM_COMMAND, CMD_COLORS, 0); },
                      [&] {
                          // The focus is on the dialog's OK button.
                          HWND dialog = GetParent(GetFocus());
                          HWND bar = GetDlgItem(dialog, 434);
                          if (!bar) return;
                          ran = true;
                          WORD position = 0;
                          for (auto _ : state) {
                              position = static_cast<WORD>((position + 7) % 256);
                              SendMessage(dialog, WM_HSCROLL, SB_THUMBTRACK,
                                          MAKELONG(position, bar));
                              headless::PumpUntilIdle();
                          }
                          headless::Press(VK_ESCAPE);
                      },
                      [] { headless::CloseButton(); }});
    WinMain(1, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
    if (!ran) state.SkipWithError("the Colours dialog did not open");
}
BENCHMARK(BM_ColorThumbTrackStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
