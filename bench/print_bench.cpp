// What printing costs against the drawing it cannot avoid, side by side:
// a document of 32,766 80-character lines (the most the 65,535 memory
// handles hold: two a line and two for the sentinels) printed to a PDF file
// through the editor's Print command (the printer context, the walk of the
// line list, the PDF driver and its staged write), against the same lines
// drawn with cairo alone into a PDF file of the same paper, font and
// layout. Both write the file to the same temporary directory.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "EditorState.h"
#include "core/print/PrinterFont.h"
#include "headless/Headless.h"
#include "print/Print.h"
#include "text/LineList.h"
#include "win/win.h"

SHORT WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, SHORT showCommand);

namespace {

const int kLines = 32766;
const int kWidth = 80;

std::string SampleLine(int i) {
    std::string line = "Line " + std::to_string(i) + ": ";
    while (static_cast<int>(line.size()) < kWidth)
        line += "the quick brown fox jumps over the lazy dog ";
    line.resize(kWidth);
    return line;
}

struct TempDir {
    std::string path;
    TempDir() {
        char pattern[] = "/tmp/tamsa-print-bench-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~TempDir() {
        if (path.empty()) return;
        std::string command = "rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0) {
        }
    }
};

// Replaces the document with kLines compact sample lines.
bool LoadDocument() {
    FreeLineList(editor.headNode, editor.tailNode);
    if (!CreateLineList(&editor.headNode, &editor.tailNode, &editor.currentLine)) return false;
    DeleteLine(editor.currentLine);
    for (int i = 0; i < kLines; ++i) {
        HANDLE node = NewLineBefore(editor.tailNode);
        char *text = node ? ExpandLine(node) : nullptr;
        if (!text) return false;
        lstrcpy(text, SampleLine(i).c_str());
        if (!CompactLine(node)) return false;
    }
    editor.lineCount = static_cast<SHORT>(kLines);
    editor.currentIndex = -1;
    editor.currentLine = LineNext(editor.headNode);
    return true;
}

void BM_PrintToPdfThroughTheEditor(benchmark::State &state) {
    TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
    std::string pdf = dir.path + "/editor.pdf";
    std::string profileDir = dir.path + "/tamsa-edit";
    std::string command = "mkdir -p '" + profileDir + "'";
    if (std::system(command.c_str()) != 0) return state.SkipWithError("no profile directory");
    std::ofstream(profileDir + "/win.ini") << "[windows]\ndevice=Bench,PDF," << pdf << "\n";
    headless::Start(640 + 17, 420);
    headless::Script({[&] {
                          if (!LoadDocument())
                              return state.SkipWithError("no memory for the document");
                          for (auto _ : state)
                              if (PrintFile(editor.mainWindow, "BENCH.TXT") != 0)
                                  return state.SkipWithError("the document was not printed");
                          state.counters["pages"] = (kLines + 70 + 1) / 70;
                      },
                      [] { headless::CloseButton(); }});
    WinMain(1, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
}
BENCHMARK(BM_PrintToPdfThroughTheEditor)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same pages with nothing but cairo: A4, the printers' font at 10
// characters and 6 lines to the inch, 70 lines to a page.
void BM_SameLinesWithCairoAlone(benchmark::State &state) {
    TempDir dir;
    std::string pdf = dir.path + "/cairo.pdf";
    const win::PrinterFont &font = win::PrinterFont::Get();
    if (!font.usable()) return state.SkipWithError("no monospace face");
    std::vector<std::string> lines;
    for (int i = 0; i < kLines; ++i) lines.push_back(SampleLine(i));
    for (auto _ : state) {
        cairo_surface_t *surface = cairo_pdf_surface_create(pdf.c_str(), 595.2, 841.92);
        cairo_t *cr = cairo_create(surface);
        cairo_set_font_face(cr, font.face());
        cairo_set_font_size(cr, font.size());
        cairo_scale(cr, 72.0 / 300, 72.0 / 300);
        for (int i = 0; i < kLines; ++i) {
            cairo_move_to(cr, 0, (i % 70) * 50 + font.ascent());
            cairo_show_text(cr, lines[i].c_str());
            if (i % 70 == 69) cairo_show_page(cr);
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
            state.SkipWithError("cairo failed");
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BM_SameLinesWithCairoAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
