// SPDX-License-Identifier: MIT
// Paste, Open, Block Load, Copy and Print with memory short, through the
// real program: in a child process under a lowered address-space limit,
// where any allocation of the program and of its layer may fail (the
// standard containers and new too), at several levels; and under the
// memory layer's failing allocations. None ends the program: each command
// either completes or shows its "Out of Memory" box (Print may say it
// could not print instead), and the document keeps its lines. The
// clipboard is a desktop's that holds UTF-8 with LF line ends, so another
// program's text and a copy go through the clipboard's conversion.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>

#include "core/System.h"
#include "editor/files/FileCommandTestSupport.h"
#include "frame/Commands.h"
#include "sdl/ClipboardText.h"
#include "win/testing/memory.h"
#include "win/testing/print.h"

namespace {

using Lines = std::vector<std::string>;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// A desktop clipboard that holds UTF-8 with LF line ends, as the real one.
class ConvertingDesktop : public win::DesktopClipboard {
public:
    bool setText(const std::string &crLf, WORD format) override {
        utf8 = format == CF_UTF8TEXT ? win::Utf8CrLfToUtf8Lf(crLf) : win::AnsiCrLfToUtf8Lf(crLf);
        ours = true;
        return true;
    }
    bool hasText() override { return !utf8.empty(); }
    std::optional<Text> read(WORD format) override {
        return Text{format == CF_UTF8TEXT ? win::Utf8ToUtf8CrLf(utf8) : win::Utf8ToAnsiCrLf(utf8),
                    ours, win::TextDigest(utf8)};
    }
    std::string utf8;
    bool ours = false;
};
ConvertingDesktop desktop;

// 2,400 lines of 2,500 characters: 6 MB.
Lines BigLines() {
    Lines lines;
    for (int i = 0; i < 2400; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%06d", i);
        lines.push_back(number + std::string(2494, 'a' + i % 26));
    }
    return lines;
}

std::string Joined(const Lines &lines, const char *end) {
    std::string text;
    for (const std::string &line : lines) text += line + end;
    return text;
}

// The lines of `outer` around a run of the first lines of `inner`, after
// line `at` of outer.
bool HoldsAround(const Lines &seen, const Lines &outer, size_t at, const Lines &inner) {
    if (seen.size() < outer.size() || seen.size() > outer.size() + inner.size()) return false;
    size_t run = seen.size() - outer.size();
    Lines expected(outer.begin(), outer.begin() + static_cast<long>(at));
    expected.insert(expected.end(), inner.begin(), inner.begin() + static_cast<long>(run));
    expected.insert(expected.end(), outer.begin() + static_cast<long>(at), outer.end());
    return seen == expected;
}

// Limits the address space to what it holds now, takes every byte malloc
// can still give and gives `extra` of them back, so that the command has
// about that much to allocate, whether from malloc's free lists or from
// new mappings.
void LeaveOnly(size_t extra) {
    std::ifstream status("/proc/self/status");
    std::string key;
    size_t kilobytes = 0;
    while (status >> key)
        if (key == "VmSize:" && status >> kilobytes) break;
    rlimit limit{kilobytes * 1024, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    struct Held {
        Held *next;
        size_t size;
    };
    Held *held = nullptr;
    for (size_t size : {size_t(1) << 20, size_t(64) << 10, size_t(4) << 10, sizeof(Held)})
        while (void *p = std::malloc(size)) held = new (p) Held{held, size};
    // Given back in the largest pieces that fit, as a heap short of memory
    // has them (not only crumbs), the oldest (largest) first; the rest
    // stays taken.
    Held *oldest = nullptr;
    while (held) {
        Held *next = held->next;
        held->next = oldest;
        oldest = held;
        held = next;
    }
    held = oldest;
    size_t given = 0;
    for (Held **link = &held; *link;) {
        Held *chunk = *link;
        if (chunk->size > sizeof(Held) && given + chunk->size <= extra) {
            *link = chunk->next;
            given += chunk->size;
            std::free(chunk);
        } else {
            link = &chunk->next;
        }
    }
}

void LiftLimit() {
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}

class MemoryShortageTest : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        PrintTestReset();
        WriteProfile("[windows]\ndevice=Office,RECORD,LPT1:\n");
        WriteFile(Tree("DOC.TXT"), "one\r\ntwo\r\n");
        WriteFile(Tree("BIG.TXT"), Joined(big_, "\r\n"));
        win::Sys().clipboard.setDesktopForTests(&desktop);
        desktop = ConvertingDesktop{};
    }
    void TearDown() override {
        win::Sys().clipboard.setDesktopForTests(nullptr);
        PrintTestReset();
        FileCommandTest::TearDown();
    }

    // One command with memory short; `shorten` makes it short just before
    // the command and `restore` gives it back once its outcome is seen.
    struct Command {
        const char *name;
        const char *document;  // opened first
        std::function<void()> prepare, act, answer;
        // The command completed; the document as it may be when it did not.
        std::function<bool(const Lines &)> done, kept;
    };
    std::vector<Command> Commands() const;
    // Runs the command, checks its outcome; failures name `trace`.
    void Run(const Command &c, std::function<void()> shorten, std::function<void()> restore,
             const std::string &trace);

    const Lines big_ = BigLines();
};

std::vector<MemoryShortageTest::Command> MemoryShortageTest::Commands() const {
    const Lines two{"one", "two"}, big = big_;
    Lines whole{"one"};
    whole.insert(whole.end(), big.begin(), big.end());
    whole.push_back("two");
    auto is = [](const Lines &lines) {
        return [lines](const Lines &seen) { return seen == lines; };
    };
    auto around = [two, big](const Lines &seen) { return HoldsAround(seen, two, 1, big); };
    auto markAll = [] { headless::Press('A', {VK_CONTROL}); };
    auto copied = [big](const Lines &seen) {
        return seen == big && desktop.utf8 == Joined(big, "\n");
    };
    auto printed = [big](const Lines &seen) {
        return seen == big && PrintTestJobs().size() == 1 && PrintTestJobs()[0].ended;
    };
    return {
        {"Paste", "DOC.TXT",
         [big] {
             desktop.utf8 = Joined(big, "\n");
             desktop.ours = false;
             headless::Press(VK_DOWN);
         },
         [] { headless::Press(VK_INSERT, {VK_SHIFT}); }, nullptr, is(whole), around},
        {"Open", "DOC.TXT", nullptr, [] { ::Command(CMD_OPEN); }, [] { EnterName("BIG.TXT"); },
         is(big),
         [two, big](const Lines &seen) { return seen == two || HoldsAround(seen, {}, 0, big); }},
        {"Block Load", "DOC.TXT", nullptr, [] { ::Command(CMD_BLOCK_LOAD); },
         [] { EnterName("BIG.TXT"); }, is(whole), around},
        {"Copy", "BIG.TXT", markAll, [] { headless::Press(VK_INSERT, {VK_CONTROL}); }, nullptr,
         copied, is(big)},
        {"Print", "BIG.TXT", nullptr, [] { ::Command(CMD_PRINT); }, nullptr, printed, is(big)},
    };
}

void MemoryShortageTest::Run(const Command &c, std::function<void()> shorten,
                             std::function<void()> restore, const std::string &trace) {
    BoxSeen box;
    Lines seen;
    bool done = false;
    desktop = ConvertingDesktop{};
    PrintTestReset();
    std::vector<std::function<void()>> steps = OpenSteps(c.document);
    if (c.prepare) steps.push_back(c.prepare);
    steps.push_back([&] {
        shorten();
        c.act();
    });
    // A message box closed when it shows, in place of the dialog it may
    // stand for (the file dialogs have no caption, message boxes have).
    auto closeBox = [&] {
        if (box.shown) return false;
        box = SeeBox();
        box.shown = box.shown && !box.caption.empty();
        if (box.shown) headless::Press(VK_RETURN);
        return box.shown;
    };
    if (c.answer)
        steps.push_back([&] {
            if (!closeBox()) c.answer();
        });
    steps.push_back([&] { closeBox(); });
    steps.push_back([&] {
        restore();
        seen = DocumentLines();
        done = c.done(seen);
    });
    RunAgain(steps);
    if (done) return;
    // Not done: told why, and the document kept.
    bool reported = box.text == "Out of Memory" ||
                    (std::string(c.name) == "Print" && box.text.rfind("Could not print", 0) == 0);
    EXPECT_TRUE(reported) << trace << ": " << box.caption << ": " << box.text;
    EXPECT_TRUE(c.kept(seen)) << trace << ": the document holds " << seen.size() << " lines";
}

// Each command at each level, in a child of its own: a limit cannot be
// lifted for the rest of the run once the heap has grown up to it.
TEST_F(MemoryShortageTest, UnderAnAddressSpaceLimitNoCommandEndsTheProgram) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more than any limit";
    const size_t levels[] = {256 << 10, 4 << 20, 16 << 20, 64 << 20};
    for (const Command &c : Commands())
        for (size_t extra : levels) {
            const std::string trace =
                std::string(c.name) + " with " + std::to_string(extra >> 10) + " KB to spare";
            std::fflush(nullptr);
            pid_t child = fork();
            if (child == 0) {
                // The failures of earlier children are the parent's too.
                const testing::TestResult &result =
                    *testing::UnitTest::GetInstance()->current_test_info()->result();
                const int failuresBefore = result.total_part_count();
                try {
                    Run(
                        c, [extra] { LeaveOnly(extra); }, LiftLimit, trace);
                } catch (const std::exception &e) {
                    std::fprintf(stderr, "%s: %s thrown out of the program\n", trace.c_str(),
                                 e.what());
                    _exit(2);
                }
                std::fflush(nullptr);
                _exit(result.total_part_count() > failuresBefore ? 1 : 0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status)) << trace << ": ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << trace;
        }
}

// The memory layer refusing every allocation past a cap of bytes, at
// several caps.
TEST_F(MemoryShortageTest, WithTheMemoryLayerShortNoCommandEndsTheProgram) {
    const size_t caps[] = {0, 64 << 10, 1 << 20, 4 << 20};
    for (const Command &c : Commands())
        for (size_t cap : caps) {
            const std::string trace =
                std::string(c.name) + " with " + std::to_string(cap >> 10) + " KB to spare";
            Run(
                c, [cap] { MemoryTestCapBytes(MemoryTestLiveBytes() + cap); },
                [] { MemoryTestCapBytes(MEMORY_TEST_NO_CAP); }, trace);
        }
}

}  // namespace
