// SPDX-License-Identifier: MIT
// The text file reader and writer, each beside its floor in the same run:
//   - FileRead of the largest document of 255-character CR LF lines the
//     16-bit handles allow (32,766 lines, 8.4 MB) against read() of the same
//     file in 1 KB chunks and in 64 KB chunks, into storage the last
//     document freed and into a heap that never held one; FileExamine, the
//     check a command may make before it discards a document,
//     FileReadWhole, Open's one pass that finds the file's form as it
//     reads, and the freeing of the document, beside them; and FileRead and
//     FileReadWhole as a new process's first use of memory against read()
//     of the whole file at once into memory just allocated and never
//     touched (each in a child process of its own);
//   - FileWrite of that document against write() of its bytes in 64 KB
//     chunks. The file layer completes a write with fsync and a rename, so
//     both are measured with that final flush and without it (FileWrite with
//     the sync refused: every byte written and staged, the new file dropped;
//     the floor likewise);
//   - the same three for a file of UTF-8 text (a fifth of its characters
//     accented letters of two bytes), which is read as ANSI text and written
//     back as UTF-8;
//   - the memory the read document costs (the heap's whole footprint:
//     storage with its rounding, and the handle table), against the file's
//     size, for lines of 255, 80, 60 and 32 characters and for a mix of
//     lengths.
// Files live in a temporary directory beside the build (TMPDIR or /tmp).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchDocuments.h"
#include "text/LineRun.h"

namespace {

using namespace bench_documents;

// As BigFile, with every fifth character an accented letter in UTF-8.
const std::string &BigUtf8File() {
    static std::string path = [] {
        std::string bytes;
        for (int i = 0; i < kMostLines; i++) {
            for (int c = 0; c < 255; c++)
                bytes += c % 5 == 4 ? std::string("\xC3\xA9") : std::string(1, 'a' + c % 26);
            bytes += "\r\n";
        }
        std::string file = Directory() + "/utf8-lines.txt";
        FILE *out = std::fopen(file.c_str(), "wb");
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
        std::fclose(out);
        return file;
    }();
    return path;
}
constexpr long kUtf8LineBytes = 255 + 51 + 2;

// --- reading --------------------------------------------------------------

// --- the first use of memory in a new process ---------------------------

// These run first, while the parent's heap has held nothing a child could
// find there: run them apart from the others (a filter of FreshProcess and
// FreshMemory) when the cases are interleaved, or the children write pages
// of the parent's heap, each a copy, instead of new ones.
//
// Seconds `body` takes in a child of its own (whose memory is the parent's
// until written, so every page it writes is new to it); -1 when it failed.
double SecondsInChild(const std::function<bool()> &body) {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        ::close(pipe[0]);
        auto start = std::chrono::steady_clock::now();
        double seconds = body() ? std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                                start).count()
                                : -1;
        _exit(::write(pipe[1], &seconds, sizeof seconds) == sizeof seconds ? 0 : 1);
    }
    ::close(pipe[1]);
    double seconds = -1;
    if (pid < 0 || ::read(pipe[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
    ::close(pipe[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return seconds;
}

void TimeInChildren(benchmark::State &state, const std::function<bool()> &body) {
    for (auto _ : state) {
        double seconds = SecondsInChild(body);
        if (seconds < 0) return state.SkipWithError("the child failed");
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
}

void BM_FileRead_FreshProcess(benchmark::State &state) {
    const std::string &path = BigFile();
    TimeInChildren(state, [&path] {
        StartEmptyDocument();
        return ReadDocument(path) == kMostLines;
    });
}
BENCHMARK(BM_FileRead_FreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// The one pass Open makes, which finds the file's form as it reads.
bool ReadWholeDocument(const std::string &path) {
    OFSTRUCT record{};
    TextFileInfo info{};
    LineRun run{};
    DWORD restAt = 0;
    TextFileRoom room = RoomNow(kMaxDocumentLines);
    if (!FileReadWhole(path.c_str(), &record, &room, &run, &restAt, &info)) return false;
    LinkLineRunBetween(&run, editor.document.headNode, editor.document.tailNode);
    return editor.document.lineCount == kMostLines;
}

void BM_FileReadWhole_FreshProcess(benchmark::State &state) {
    const std::string &path = BigFile();
    TimeInChildren(state, [&path] {
        StartEmptyDocument();
        return ReadWholeDocument(path);
    });
}
BENCHMARK(BM_FileReadWhole_FreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor: the whole file in one read() into memory just allocated.
void BM_ReadFloor_FreshMemory(benchmark::State &state) {
    const std::string &path = BigFile();
    TimeInChildren(state, [&path] {
        int fd = ::open(path.c_str(), O_RDONLY);
        struct stat about;
        if (fd < 0 || fstat(fd, &about) != 0) return false;
        size_t size = static_cast<size_t>(about.st_size);
        char *memory = static_cast<char *>(std::malloc(size));
        bool whole = memory && ::read(fd, memory, size) == static_cast<ssize_t>(size);
        benchmark::DoNotOptimize(memory);
        std::free(memory);
        ::close(fd);
        return whole;
    });
}
BENCHMARK(BM_ReadFloor_FreshMemory)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FileRead(benchmark::State &state) {
    StartEmptyDocument();
    const std::string &path = BigFile();
    for (auto _ : state) {
        if (ReadDocument(path) != kMostLines) std::abort();
        state.PauseTiming();
        ClearDocument();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
    MemoryTestReset();
}
BENCHMARK(BM_FileRead)->Unit(benchmark::kMillisecond);

// The same into a heap that has never held a document: storage is carved
// afresh instead of taken from what the last document freed.
void BM_FileRead_FreshHeap(benchmark::State &state) {
    const std::string &path = BigFile();
    for (auto _ : state) {
        state.PauseTiming();
        StartEmptyDocument();
        state.ResumeTiming();
        if (ReadDocument(path) != kMostLines) std::abort();
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
    MemoryTestReset();
}
BENCHMARK(BM_FileRead_FreshHeap)->Unit(benchmark::kMillisecond);

// Freeing that document's lines, as File New or Open does before the next.
void BM_DocumentFree(benchmark::State &state) {
    StartEmptyDocument();
    const std::string &path = BigFile();
    for (auto _ : state) {
        state.PauseTiming();
        if (ReadDocument(path) != kMostLines) std::abort();
        state.ResumeTiming();
        ClearDocument();
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
    MemoryTestReset();
}
BENCHMARK(BM_DocumentFree)->Unit(benchmark::kMillisecond);

void BM_ReadFloor_1KChunks(benchmark::State &state) {
    const std::string &path = BigFile();
    char buffer[1024];
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        ssize_t n;
        long long total = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) total += n;
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
}
BENCHMARK(BM_ReadFloor_1KChunks)->Unit(benchmark::kMillisecond);

void BM_ReadFloor_64KChunks(benchmark::State &state) {
    const std::string &path = BigFile();
    std::vector<char> buffer(65536);
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        ssize_t n;
        long long total = 0;
        while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) total += n;
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
}
BENCHMARK(BM_ReadFloor_64KChunks)->Unit(benchmark::kMillisecond);

void BM_FileReadWhole(benchmark::State &state) {
    StartEmptyDocument();
    const std::string &path = BigFile();
    for (auto _ : state) {
        if (!ReadWholeDocument(path)) std::abort();
        state.PauseTiming();
        ClearDocument();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
    MemoryTestReset();
}
BENCHMARK(BM_FileReadWhole)->Unit(benchmark::kMillisecond);

void BM_FileExamine(benchmark::State &state) {
    MemoryTestReset();
    const std::string &path = BigFile();
    for (auto _ : state) {
        OFSTRUCT record{};
        TextFileInfo info{};
        TextFileRoom room = RoomNow(kMaxDocumentLines);
        if (!FileExamine(path.c_str(), &record, &room, &info)) std::abort();
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
}
BENCHMARK(BM_FileExamine)->Unit(benchmark::kMillisecond);

void BM_FileExamine_Utf8(benchmark::State &state) {
    MemoryTestReset();
    const std::string &path = BigUtf8File();
    for (auto _ : state) {
        OFSTRUCT record{};
        TextFileInfo info{};
        TextFileRoom room = RoomNow(kMaxDocumentLines);
        if (!FileExamine(path.c_str(), &record, &room, &info) || info.kind != TEXT_UTF8) std::abort();
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * kUtf8LineBytes);
}
BENCHMARK(BM_FileExamine_Utf8)->Unit(benchmark::kMillisecond);

void BM_FileRead_Utf8(benchmark::State &state) {
    StartEmptyDocument();
    const std::string &path = BigUtf8File();
    for (auto _ : state) {
        if (ReadDocument(path, TEXTFORM_UTF8) != kMostLines) std::abort();
        state.PauseTiming();
        ClearDocument();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kMostLines * kUtf8LineBytes);
    MemoryTestReset();
}
BENCHMARK(BM_FileRead_Utf8)->Unit(benchmark::kMillisecond);

// --- writing --------------------------------------------------------------

void WriteDocument(benchmark::State &state, bool refuseSync) {
    StartEmptyDocument();
    ReadDocument(BigFile());
    for (auto _ : state) WriteDocumentOnce(refuseSync);
    state.SetBytesProcessed(state.iterations() * kMostLines * 257);
    MemoryTestReset();
}

void BM_FileWrite_WithFlush(benchmark::State &state) {
    WriteDocument(state, false);
}
BENCHMARK(BM_FileWrite_WithFlush)->Unit(benchmark::kMillisecond);

void BM_FileWrite_BeforeFlush(benchmark::State &state) {
    WriteDocument(state, true);
}
BENCHMARK(BM_FileWrite_BeforeFlush)->Unit(benchmark::kMillisecond);

void BM_FileWrite_Utf8_BeforeFlush(benchmark::State &state) {
    StartEmptyDocument();
    ReadDocument(BigUtf8File(), TEXTFORM_UTF8);
    for (auto _ : state) WriteDocumentOnce(true, TEXTFORM_UTF8);
    state.SetBytesProcessed(state.iterations() * kMostLines * kUtf8LineBytes);
    MemoryTestReset();
}
BENCHMARK(BM_FileWrite_Utf8_BeforeFlush)->Unit(benchmark::kMillisecond);

// The floor: the same bytes from memory in 64 KB writes to a new file
// beside the target, as the file layer stages a file; with the flush, it is
// then synced, renamed over the target and the directory synced, as the
// layer completes a file; before the flush it is dropped, as the layer drops
// a file whose sync failed.
void WriteFloor(benchmark::State &state, bool flush) {
    std::string bytes = FileBytes(kMostLines, 255);
    std::string out = Directory() + "/floor.txt";
    std::string staging = Directory() + "/.floor.txt.new";
    for (auto _ : state) {
        int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) std::abort();
        for (size_t at = 0; at < bytes.size(); at += 65536) {
            size_t n = bytes.size() - at < 65536 ? bytes.size() - at : 65536;
            if (::write(fd, bytes.data() + at, n) != static_cast<ssize_t>(n)) std::abort();
        }
        if (flush) {
            ::fsync(fd);
            ::rename(staging.c_str(), out.c_str());
            int dir = ::open(Directory().c_str(), O_RDONLY | O_DIRECTORY);
            ::fsync(dir);
            ::close(dir);
        } else {
            ::unlink(staging.c_str());
        }
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_WriteFloor_64KChunks_WithFlush(benchmark::State &state) {
    WriteFloor(state, true);
}
BENCHMARK(BM_WriteFloor_64KChunks_WithFlush)->Unit(benchmark::kMillisecond);

void BM_WriteFloor_64KChunks_BeforeFlush(benchmark::State &state) {
    WriteFloor(state, false);
}
BENCHMARK(BM_WriteFloor_64KChunks_BeforeFlush)->Unit(benchmark::kMillisecond);

// --- memory ---------------------------------------------------------------

// `lines` CR LF lines of 0 to 120 characters, most of them short (the mix
// of a program's source or of prose), so that the rounding and the slabs of
// many sizes at once show.
std::string MakeMixedFile(int lines, std::string *bytesOut) {
    std::string bytes;
    unsigned seed = 1;
    for (int i = 0; i < lines; i++) {
        seed = seed * 1103515245u + 12345u;
        unsigned r = (seed >> 16) % 100;
        size_t width = r < 15 ? 0 : r < 85 ? (seed >> 8) % 70 : 70 + (seed >> 4) % 51;
        for (size_t c = 0; c < width; c++) bytes += static_cast<char>('!' + (i + c) % 94);
        bytes += "\r\n";
    }
    std::string path = Directory() + "/mixed-lines.txt";
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    *bytesOut = bytes;
    return path;
}

// The memory a read document costs, as counters against the file's size:
// the heap's whole footprint with the document in it (storage with its
// rounding and slabs' slack, headers, the handle table: everything the heap
// holds, the empty document's few blocks included), and, as before, that
// footprint less the empty document's (which hides the part of the empty
// document's slabs that the lines then fill). Width 0 is the mixed file.
void BM_DocumentMemory(benchmark::State &state) {
    size_t width = static_cast<size_t>(state.range(0));
    int lines = static_cast<int>(state.range(1));
    std::string bytes;
    std::string path = width == 0 ? MakeMixedFile(lines, &bytes) : MakeFile(lines, width, &bytes);
    double footprint = 0, aboveEmpty = 0, live = 0;
    for (auto _ : state) {
        StartEmptyDocument();
        size_t emptyFootprint = MemoryTestFootprintBytes();
        size_t emptyLive = MemoryTestLiveBytes();
        if (ReadDocument(path) != lines) std::abort();
        footprint = static_cast<double>(MemoryTestFootprintBytes());
        aboveEmpty = footprint - static_cast<double>(emptyFootprint);
        live = static_cast<double>(MemoryTestLiveBytes() - emptyLive);
        MemoryTestReset();
    }
    double fileBytes = static_cast<double>(bytes.size());
    state.counters["file_bytes"] = fileBytes;
    state.counters["footprint_bytes"] = footprint;
    state.counters["footprint_per_file_byte"] = footprint / fileBytes;
    state.counters["above_empty_per_file_byte"] = aboveEmpty / fileBytes;
    state.counters["asked_per_file_byte"] = live / fileBytes;
}
BENCHMARK(BM_DocumentMemory)
    ->ArgNames({"width", "lines"})
    ->Args({255, kMostLines})
    ->Args({80, kMostLines})
    ->Args({60, kMostLines})
    ->Args({32, kMostLines})
    ->Args({0, kMostLines})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
